// Running a console program to its end and capturing what it prints.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

namespace vardolin::platform {

struct ProcessRequest {
    // The program's name ("cmd", "route"), looked up on the search path only,
    // never in the current directory.
    std::string program;
    // The arguments after the program name (used where processes get an
    // argument vector).
    std::vector<std::string> arguments;
    // The whole command line, program name first, quoted for the receiving
    // program (used where processes get one command line: Windows).
    std::string commandLine;
    // A directory put first on the child's search path, where the program and
    // the programs it starts are looked up first. Empty: on POSIX the
    // program's own stand-ins for the Windows console programs, found beside
    // the executable; on Windows nothing is added.
    std::string commandDir;
    // A command still running after this long is stopped, with everything it
    // started, and counts as failed.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(60)};
    // A stop request ends the command the same way, at once.
    std::stop_token stop;
};

struct ProcessResult {
    // Standard output and standard error as written, both through one pipe.
    std::string output;
    bool started = false;
    // Not started, stopped, or ended with an exit status other than 0.
    bool failed = true;
    bool timedOut = false;
    int exitCode = -1;
    // Why it failed to start or was stopped; empty otherwise.
    std::string error;
};

// Starts the program hidden, with standard input on the null device and
// standard output and standard error on one pipe, reads the pipe to its end
// and waits for the program to end.
ProcessResult runProcess(const ProcessRequest& request);

// POSIX: the directory of the stand-ins for `route` and `netsh` beside the
// running executable, or empty when there is none. Windows: always empty.
std::string standInDirectory();

} // namespace vardolin::platform
