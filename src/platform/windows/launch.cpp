#include "platform/launch.h"

#include "platform/files.h"
#include "platform/windows/handlelist.h"
#include "platform/windows/wide.h"

#include <vector>

namespace vardolin::platform {
namespace {

using win::errorText;
using win::widen;

// The full name of `program` in the directories of PATH, never in the
// current directory; ".exe" is added when the name has no extension.
bool findOnPath(const std::wstring& program, std::wstring& found, std::string& error) {
    const std::wstring path = widen(environmentVariable("PATH").value_or(""));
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
    win::HandleList inherited({nul});
    if (!inherited.attributes()) {
        error = inherited.error();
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
    startup.lpAttributeList = inherited.attributes();

    // CreateProcessW may write into the command line; it gets a copy.
    std::wstring line = widen(commandLine);
    line.push_back(L'\0');
    PROCESS_INFORMATION process{};
    const BOOL created = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                        &startup.StartupInfo, &process);
    const DWORD createError = created ? 0 : GetLastError();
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
