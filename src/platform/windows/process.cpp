#include "platform/process.h"

#include "platform/files.h"
#include "platform/runlimit.h"
#include "platform/windows/wide.h"

#include <algorithm>
#include <cwctype>

namespace vardolin::platform {
namespace {

using win::errorText;
using win::widen;

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A drive path (C:\...) or a network path (\\server\...). Anything else is
// relative to the current directory, which is never searched.
bool isAbsolute(const std::wstring& dir) {
    const auto sep = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    return (dir.size() >= 3 && std::iswalpha(dir[0]) && dir[1] == L':' && sep(dir[2])) ||
           (dir.size() >= 2 && sep(dir[0]) && sep(dir[1]));
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring childSearchPath(const std::string& commandDir) {
    const std::string inherited = environmentVariable("PATH").value_or("");
    if (commandDir.empty())
        return widen(inherited);
    return widen(commandDir) + L";" + widen(inherited);
}

std::wstring findOnPath(const std::string& program, const std::wstring& searchPath) {
    const std::wstring name = widen(program);
    if (name.empty() || name.find_first_of(L"\\/:") != std::wstring::npos)
        return {};
    std::vector<std::wstring> extensions{L""};
    if (name.find(L'.') == std::wstring::npos) {
        extensions =
            split(widen(environmentVariable("PATHEXT").value_or(".COM;.EXE;.BAT;.CMD")), L';');
    }
    for (std::wstring dir : split(searchPath, L';')) {
        dir.erase(std::remove(dir.begin(), dir.end(), L'"'), dir.end());
        if (!isAbsolute(dir))
            continue;
        if (dir.back() != L'\\' && dir.back() != L'/')
            dir += L'\\';
        for (const std::wstring& extension : extensions) {
            const std::wstring candidate = dir + name + extension;
            if (isFile(candidate))
                return candidate;
        }
    }
    return {};
}

// Our environment with PATH replaced, as a block for CreateProcessW.
std::wstring environmentBlock(const std::wstring& searchPath) {
    std::wstring block;
    if (wchar_t* strings = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
            if (_wcsnicmp(entry, L"PATH=", 5) == 0)
                continue;
            block += entry;
            block += L'\0';
        }
        FreeEnvironmentStringsW(strings);
    }
    block += L"PATH=" + searchPath;
    block += L'\0';
    block += L'\0';
    return block;
}

struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE value) : h(value == INVALID_HANDLE_VALUE ? nullptr : value) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void reset() {
        if (h)
            CloseHandle(h);
        h = nullptr;
    }
};

struct PipeReader {
    HANDLE pipe = nullptr;
    std::string data;
};

DWORD WINAPI readToEnd(void* parameter) {
    auto* reader = static_cast<PipeReader*>(parameter);
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(reader->pipe, chunk, sizeof chunk, &got, nullptr) && got > 0)
        reader->data.append(chunk, got);
    return 0;
}

} // namespace

std::string standInDirectory() {
    return {};
}

ProcessResult runProcess(const ProcessRequest& request) {
    ProcessResult result;
    const std::wstring searchPath = childSearchPath(request.commandDir);
    const std::wstring application = findOnPath(request.program, searchPath);
    if (application.empty()) {
        result.error = request.program + ": not found on the search path";
        return result;
    }

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readRaw = nullptr;
    HANDLE writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) {
        result.error = "CreatePipe: " + errorText(GetLastError());
        return result;
    }
    Handle readEnd(readRaw);
    Handle writeEnd(writeRaw);
    SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);
    Handle nullInput(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nullInput.h;
    startup.hStdOutput = writeEnd.h;
    startup.hStdError = writeEnd.h;

    std::wstring commandLine = widen(request.commandLine);
    commandLine.push_back(L'\0');
    std::wstring environment;
    DWORD creationFlags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
    if (!request.commandDir.empty())
        environment = environmentBlock(searchPath);

    PROCESS_INFORMATION info{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        creationFlags, environment.empty() ? nullptr : environment.data(), nullptr,
                        &startup, &info)) {
        result.error = win::narrow(application) + ": " + errorText(GetLastError());
        return result;
    }
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    result.started = true;
    // Our copies of the child's ends, so that the pipe closes when it ends.
    writeEnd.reset();
    nullInput.reset();

    // A job holds the command and whatever it starts, so that a stop ends
    // them all.
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (job.h && !AssignProcessToJobObject(job.h, process.h))
        job.reset();
    ResumeThread(thread.h);

    RunLimit limit(request, result);
    const auto waitFor = [&](HANDLE h) {
        while (WaitForSingleObject(h, static_cast<DWORD>(RunLimit::kPollInterval.count())) ==
               WAIT_TIMEOUT) {
            if (limit.reached())
                return false;
        }
        return true;
    };
    const auto terminate = [&] {
        if (!job.h || !TerminateJobObject(job.h, 1))
            TerminateProcess(process.h, 1);
    };

    PipeReader reader;
    reader.pipe = readEnd.h;
    Handle readerThread(CreateThread(nullptr, 0, readToEnd, &reader, 0, nullptr));
    if (!readerThread.h) {
        readToEnd(&reader); // cannot stop it early, but still reads to the end
    } else if (!waitFor(readerThread.h)) {
        terminate();
        if (WaitForSingleObject(readerThread.h, 2000) == WAIT_TIMEOUT) {
            // Something outside the job still holds the pipe open.
            CancelSynchronousIo(readerThread.h);
            WaitForSingleObject(readerThread.h, INFINITE);
        }
    }
    if (!limit.stopped() && !waitFor(process.h))
        terminate();
    WaitForSingleObject(process.h, 5000);
    result.output = std::move(reader.data);

    DWORD exitCode = 0;
    if (!limit.stopped() && GetExitCodeProcess(process.h, &exitCode) && exitCode != STILL_ACTIVE)
        result.exitCode = static_cast<int>(exitCode);
    result.failed = limit.stopped() || result.exitCode != 0;
    return result;
}

} // namespace vardolin::platform
