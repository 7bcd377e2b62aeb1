// Starting a quick-start entry: the command that starts it on each system,
// and the start itself.
#pragma once

#include "core/config/record.h"

#include <optional>
#include <string>
#include <vector>

namespace vardolin::quickstart {

// On Windows an entry runs through the command interpreter. `commandLine` is
// handed to process creation as the whole command line, exactly as built.
struct WindowsCommand {
    std::string program; // "cmd" or "cmd.exe", looked up on the search path
    std::string commandLine;
};

// Without an entry's own start arguments:  cmd      /c"<Path>"
// With any (even a single space):          cmd.exe  /c start "" "<Path>" "<Cmmd>"
// Path and Cmmd go in exactly as stored: nothing is trimmed or escaped.
WindowsCommand windowsCommand(const std::string& path, const std::string& cmmd);

// Elsewhere there is no such interpreter: the entry's Path is the program
// (looked up on PATH when it holds no slash) and its Cmmd, when not empty,
// the one argument.
struct PosixCommand {
    std::string program;
    std::vector<std::string> arguments;
};

PosixCommand posixCommand(const std::string& path, const std::string& cmmd);

// Starts the entry the way of the running system, without waiting for it.
// On failure returns the message to show: "打开程序错误:" and the error.
std::optional<std::string> startEntry(const Qsconfig& entry);

} // namespace vardolin::quickstart
