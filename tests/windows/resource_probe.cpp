// Loads the program's Windows resources through the system's own calls, as
// Explorer and the loader do: the manifest, the version block and the icon.
// Exits with 0 when all of them are what the executable must carry.
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

std::string resourceText(LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

void checkManifest() {
    const std::string manifest = resourceText(RT_MANIFEST, MAKEINTRESOURCEW(1));
    expect(!manifest.empty(), "manifest resource 1 present");
    for (const char* part :
         {R"(name="src.exe")", R"(version="1.0.0.1")", R"(processorArchitecture="*")",
          R"(level="asInvoker")", R"(uiAccess="false")",
          R"(name="Microsoft.Windows.Common-Controls")", R"(version="6.0.0.0")"})
        expect(manifest.find(part) != std::string::npos, part);
}

void checkVersion() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    expect(n > 0 && n < MAX_PATH, "own path");
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    expect(size > 0, "version block present");
    if (size == 0)
        return;
    std::vector<char> block(size);
    expect(GetFileVersionInfoW(path, 0, size, block.data()) != 0, "version block read");
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    const bool found =
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) != 0 &&
        info && infoSize >= sizeof *info;
    expect(found, "fixed version information");
    if (!found)
        return;
    expect(info->dwSignature == 0xFEEF04BD, "version signature");
    expect(info->dwFileVersionMS == 0 && info->dwFileVersionLS == 0, "file version 0.0.0.0");
    expect(info->dwProductVersionMS == 0 && info->dwProductVersionLS == 0,
           "product version 0.0.0.0");
}

void checkIcon() {
    // Size 0 x 0 with no flags: the image at the size it was stored in.
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, 0);
    expect(icon != nullptr, "icon group 1 loads");
    if (!icon)
        return;
    ICONINFO info{};
    expect(GetIconInfo(static_cast<HICON>(icon), &info) != 0, "icon information");
    BITMAP bitmap{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        expect(bitmap.bmWidth == 128 && bitmap.bmHeight == 128, "icon is 128 x 128");
    } else {
        expect(false, "icon has a colour bitmap");
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
}

} // namespace

int main() {
    checkManifest();
    checkVersion();
    checkIcon();
    if (failures == 0)
        std::puts("resources: manifest, version block and icon as expected");
    return failures == 0 ? 0 : 1;
}
