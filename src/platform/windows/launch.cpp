#include "platform/launch.h"

#include "platform/windows/wide.h"

#include <vector>

namespace vardolin::platform {
namespace {

using win::errorText;
using win::widen;

// The full name of `program` in the directories of PATH, never in the
// current directory; ".exe" is added when the name has no extension.
bool findOnPath(const std::wstring& program, std::wstring& found, std::string& error) {
    const DWORD pathLength = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(pathLength, L'\0');
    if (pathLength)
        path.resize(GetEnvironmentVariableW(L"PATH", path.data(), pathLength));
    if (path.empty()) {
        error = "PATH is empty";
        return false;
    }
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD n = SearchPathW(path.c_str(), program.c_str(), L".exe",
                                    static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (n == 0) {
            error = "SearchPath " + win::narrow(program) + ": " + errorText(GetLastError());
            return false;
        }
        if (n < buffer.size()) {
            found.assign(buffer.data(), n);
            return true;
        }
        buffer.resize(n);
    }
}

} // namespace

bool startWithCommandLine(const std::string& program, const std::string& commandLine,
                          std::string& error) {
    std::wstring application;
    if (!findOnPath(widen(program), application, error))
        return false;

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nul =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (nul == INVALID_HANDLE_VALUE) {
        error = "open NUL: " + errorText(GetLastError());
        return false;
    }

    // Only the null device is inherited, whatever other handles of this
    // process happen to be inheritable at the moment.
    SIZE_T attributesSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &attributesSize);
    std::vector<char> attributesBuffer(attributesSize);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributesBuffer.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &attributesSize)) {
        error = "InitializeProcThreadAttributeList: " + errorText(GetLastError());
        CloseHandle(nul);
        return false;
    }
    HANDLE inherited[] = {nul};
    if (!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                   sizeof inherited, nullptr, nullptr)) {
        error = "UpdateProcThreadAttribute: " + errorText(GetLastError());
        DeleteProcThreadAttributeList(attributes);
        CloseHandle(nul);
        return false;
    }

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.StartupInfo.wShowWindow = SW_HIDE;
    startup.StartupInfo.hStdInput = nul;
    startup.StartupInfo.hStdOutput = nul;
    startup.StartupInfo.hStdError = nul;
    startup.lpAttributeList = attributes;

    // CreateProcessW may write into the command line; it gets a copy.
    std::wstring line = widen(commandLine);
    line.push_back(L'\0');
    PROCESS_INFORMATION process{};
    const BOOL created = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                        &startup.StartupInfo, &process);
    const DWORD createError = created ? 0 : GetLastError();
    DeleteProcThreadAttributeList(attributes);
    CloseHandle(nul);
    if (!created) {
        error = "CreateProcess " + program + ": " + errorText(createError);
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace vardolin::platform
