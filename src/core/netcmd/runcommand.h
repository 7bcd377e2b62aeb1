// Running the system's console programs: `cmd` (the command interpreter) and
// `route`.
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace vardolin {

struct CommandOutcome {
    // Standard output and standard error together, in the order written.
    std::string output;
    // The program could not be started, was stopped, or ended with an exit
    // status other than 0.
    bool failed = true;
};

// How the operations run a console program; tests hand in fakes.
using CommandRunner = std::function<CommandOutcome(const std::string& program,
                                                   const std::vector<std::string>& arguments)>;

struct RunSettings {
    // Looked up first for the program and for what it starts; empty means the
    // system's own programs (on POSIX: the program's stand-ins for them).
    std::string commandDir;
    // A command that has not ended after this long is stopped and has failed.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(60)};
};

// One argument as the receiving program's standard command-line rule wants
// it: quoted when empty or holding a space or tab, a quote inside written as
// \" with the backslashes in front of it (and in front of the closing quote)
// doubled.
std::string quoteArgument(std::string_view argument);

// The program name and the quoted arguments, separated by single spaces.
std::string buildCommandLine(std::string_view program, const std::vector<std::string>& arguments);

// Runs the program with its window hidden and waits for its end; the output is
// what it wrote until then (nothing when it never started).
CommandOutcome runcommand(const std::string& program, const std::vector<std::string>& arguments,
                          const RunSettings& settings = {}, std::stop_token stop = {});

// A runner over runcommand with fixed settings.
CommandRunner systemRunner(RunSettings settings = {});

// The command interpreter's arguments for running one command line.
std::vector<std::string> interpreterArguments(const std::string& commandLine);

} // namespace vardolin
