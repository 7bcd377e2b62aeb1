#include "platform/files.h"
#include "platform/windows/wide.h"

#include <algorithm>
#include <vector>

namespace vardolin::platform {
namespace win {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const wchar_t* utf16, int length) {
    if (length <= 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    return narrow(utf16.data(), static_cast<int>(utf16.size()));
}

std::string errorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                                   nullptr);
    std::string text;
    if (n && buffer) {
        text = narrow(buffer, static_cast<int>(n));
        LocalFree(buffer);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "error " + std::to_string(code);
    return text;
}

} // namespace win

using win::errorText;
using win::narrow;
using win::widen;

std::optional<std::string> executablePath(std::string& error) {
    std::vector<wchar_t> buf(MAX_PATH);
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) {
            error = "GetModuleFileName: " + errorText(GetLastError());
            return std::nullopt;
        }
        if (n < buf.size())
            return narrow(buf.data(), static_cast<int>(n));
        buf.resize(buf.size() * 2);
    }
}

std::optional<std::string> canonicalPath(const std::string& path, std::string& error) {
    const std::wstring wide = widen(path);
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = "CreateFile " + path + ": " + errorText(GetLastError());
        return std::nullopt;
    }
    std::vector<wchar_t> buf(MAX_PATH);
    DWORD n = 0;
    while (true) {
        n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0 || n < buf.size())
            break;
        buf.resize(n + 1);
    }
    const DWORD err = GetLastError();
    CloseHandle(h);
    if (n == 0) {
        error = "GetFinalPathNameByHandle " + path + ": " + errorText(err);
        return std::nullopt;
    }
    std::wstring result(buf.data(), n);
    // Drop the \\?\ prefix (and turn \\?\UNC\ back into \\).
    if (result.rfind(L"\\\\?\\UNC\\", 0) == 0)
        result = L"\\\\" + result.substr(8);
    else if (result.rfind(L"\\\\?\\", 0) == 0)
        result = result.substr(4);
    // Long names for any component still in 8.3 form.
    const DWORD longLen = GetLongPathNameW(result.c_str(), nullptr, 0);
    if (longLen) {
        std::wstring longName(longLen, L'\0');
        const DWORD got = GetLongPathNameW(result.c_str(), longName.data(), longLen);
        if (got && got < longLen) {
            longName.resize(got);
            result = longName;
        }
    }
    return narrow(result);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return "";
    if (slash == 2 && path.size() > 1 && path[1] == ':')
        return path.substr(0, 3); // C:\ keeps its separator
    return path.substr(0, slash);
}

std::optional<std::string> environmentVariable(const std::string& name) {
    const std::wstring wname = widen(name);
    const DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (n == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt
                                                         : std::optional<std::string>("");
    std::wstring value(n, L'\0');
    const DWORD got = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
    value.resize(got);
    return narrow(value);
}

std::optional<std::string> readWholeFile(const std::string& path, std::string& error,
                                         bool& openFailed) {
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        openFailed = true;
        error = "open " + path + ": " + errorText(GetLastError());
        return std::nullopt;
    }
    openFailed = false;
    std::string content;
    char chunk[65536];
    while (true) {
        DWORD got = 0;
        if (!ReadFile(h, chunk, sizeof chunk, &got, nullptr)) {
            error = "read " + path + ": " + errorText(GetLastError());
            CloseHandle(h);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(chunk, got);
    }
    CloseHandle(h);
    return content;
}

WriteFailure replaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::wstring target = widen(path);
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
               std::to_wstring(GetTickCount64()) + L"." + std::to_wstring(attempt) + L".tmp";
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        error = "open " + path + ": " + errorText(GetLastError());
        return WriteFailure::Create;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        ok = WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) != 0;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(h);
    DWORD err = ok ? 0 : GetLastError();
    CloseHandle(h);
    if (ok && !MoveFileExW(temp.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        err = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temp.c_str());
        error = "write " + path + ": " + errorText(err);
        return WriteFailure::Write;
    }
    return WriteFailure::None;
}

} // namespace vardolin::platform
