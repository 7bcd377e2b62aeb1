#include "core/quickstart/launch.h"

#include "platform/launch.h"

namespace vardolin::quickstart {
namespace {

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

} // namespace

WindowsCommand windowsCommand(const std::string& path, const std::string& cmmd) {
    if (cmmd.empty())
        return {"cmd", "/c" + quoted(path)};
    // `start` takes its first quoted word as a window title: give it an empty one.
    return {"cmd.exe", "/c start \"\" " + quoted(path) + " " + quoted(cmmd)};
}

PosixCommand posixCommand(const std::string& path, const std::string& cmmd) {
    PosixCommand command{path, {}};
    if (!cmmd.empty())
        command.arguments.push_back(cmmd);
    return command;
}

std::optional<std::string> startEntry(const Qsconfig& entry) {
    std::string error;
#ifdef _WIN32
    const WindowsCommand command = windowsCommand(entry.Path, entry.Cmmd);
    const bool started =
        platform::startWithCommandLine(command.program, command.commandLine, error);
#else
    const PosixCommand command = posixCommand(entry.Path, entry.Cmmd);
    const bool started = platform::startDetached(command.program, command.arguments, error);
#endif
    if (started)
        return std::nullopt;
    return "打开程序错误:" + error;
}

} // namespace vardolin::quickstart
