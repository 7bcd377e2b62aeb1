#include "core/netcmd/runcommand.h"

#include "platform/process.h"

namespace vardolin {

std::string quoteArgument(std::string_view argument) {
    const bool enclose =
        argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
    std::string out;
    if (enclose)
        out += '"';
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
            out += '"';
        } else {
            out.append(backslashes, '\\');
            out += c;
        }
        backslashes = 0;
    }
    out.append(enclose ? backslashes * 2 : backslashes, '\\');
    if (enclose)
        out += '"';
    return out;
}

std::string buildCommandLine(std::string_view program, const std::vector<std::string>& arguments) {
    std::string line(program);
    for (const std::string& argument : arguments) {
        line += ' ';
        line += quoteArgument(argument);
    }
    return line;
}

CommandOutcome runcommand(const std::string& program, const std::vector<std::string>& arguments,
                          const RunSettings& settings, std::stop_token stop) {
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.commandLine = buildCommandLine(program, arguments);
    request.commandDir = settings.commandDir;
    request.timeLimit = settings.timeLimit;
    request.stop = std::move(stop);
    platform::ProcessResult result = platform::runProcess(request);
    return {std::move(result.output), result.failed};
}

CommandRunner systemRunner(RunSettings settings) {
    return [settings = std::move(settings)](const std::string& program,
                                            const std::vector<std::string>& arguments) {
        return runcommand(program, arguments, settings);
    };
}

std::vector<std::string> interpreterArguments(const std::string& commandLine) {
    return {"/C", commandLine};
}

} // namespace vardolin
