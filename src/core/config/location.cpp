#include "core/config/location.h"

#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vardolin {

std::string getCurrentAbPathByExecutable(const std::string& executablePath,
                                         const Canonicalise& canonical) {
    const std::string directory = platform::directoryOf(executablePath);
    return canonical(directory).value_or(directory);
}

std::optional<std::string> getTmpDir(const std::optional<std::string>& temp,
                                     const std::optional<std::string>& tmp,
                                     const Canonicalise& canonical) {
    const std::optional<std::string>& chosen = temp && !temp->empty() ? temp : tmp;
    // Without a temporary directory there is nothing to compare with: an
    // empty text would occur inside every path.
    if (!chosen || chosen->empty())
        return std::nullopt;
    std::optional<std::string> result = canonical(*chosen);
    if (result && result->empty())
        return std::nullopt;
    return result;
}

std::string getCurrentAbPathByCaller() {
    return VARDOLIN_SOURCE_DIR;
}

std::string configDirectory(const LocationInputs& inputs, const Canonicalise& canonical) {
    const std::string executableDir =
        getCurrentAbPathByExecutable(inputs.executablePath, canonical);
    const std::optional<std::string> tmpDir = getTmpDir(inputs.temp, inputs.tmp, canonical);
    if (tmpDir && executableDir.find(*tmpDir) != std::string::npos)
        return inputs.sourceDirectory;
    return executableDir;
}

std::string configFilePath(const std::string& directory) {
    return directory + "/config.json";
}

LocationSystem systemLocation() {
    LocationSystem system;
    system.executablePath = platform::executablePath;
    system.environmentVariable = platform::environmentVariable;
    system.canonical = [](const std::string& path) {
        std::string ignored;
        return platform::canonicalPath(path, ignored);
    };
    system.sourceDirectory = getCurrentAbPathByCaller();
    system.exit = [](int status) {
        std::fflush(stderr);
        // No teardown of the half-built program: leave at once.
        std::_Exit(status);
    };
    system.errors = &std::cerr;
    return system;
}

std::string getCurrentAbPath(const LocationSystem& system) {
    std::string error;
    const std::optional<std::string> executable = system.executablePath(error);
    if (!executable)
        fatalStop(error, *system.errors, system.exit);
    LocationInputs inputs;
    inputs.executablePath = *executable;
    inputs.temp = system.environmentVariable("TEMP");
    inputs.tmp = system.environmentVariable("TMP");
    inputs.sourceDirectory = system.sourceDirectory;
    return configDirectory(inputs, system.canonical);
}

std::string localTimestamp(std::time_t when) {
    char text[32] = {};
    if (const std::tm* local = std::localtime(&when))
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", local);
    return text;
}

void fatalStop(const std::string& error, std::ostream& out, const std::function<void(int)>& exit) {
    out << localTimestamp(std::time(nullptr)) << ' ' << error << '\n';
    out.flush();
    exit(1);
    std::abort(); // `exit` does not return
}

} // namespace vardolin
