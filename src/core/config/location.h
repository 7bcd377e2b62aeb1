// Where config.json lives, worked out afresh for every read and write.
//
// Normally beside the executable. When the executable lies inside the
// temporary directory (started straight from an archive that the shell
// unpacked there), the directory that held this code's sources on the build
// machine is used instead.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vardolin {

// Brings an existing path to canonical form (links resolved, long names, the
// case stored on disk); nullopt when it cannot.
using Canonicalise = std::function<std::optional<std::string>(const std::string&)>;

// The inputs of the location rules.
struct LocationInputs {
    std::string executablePath;      // full path of the running executable
    std::optional<std::string> temp; // TEMP, when set
    std::optional<std::string> tmp;  // TMP, when set
    std::string sourceDirectory;     // fixed in at build time
};

// The executable's directory in canonical form (as it stands when it cannot
// be brought to canonical form).
std::string getCurrentAbPathByExecutable(const std::string& executablePath,
                                         const Canonicalise& canonical);

// The temporary directory in canonical form: TEMP, or TMP when TEMP is unset
// or empty. nullopt when both are unset or empty, or when the directory cannot
// be brought to canonical form.
std::optional<std::string> getTmpDir(const std::optional<std::string>& temp,
                                     const std::optional<std::string>& tmp,
                                     const Canonicalise& canonical);

// The directory that held this code's sources when the program was built.
std::string getCurrentAbPathByCaller();

// The configuration directory: the build-time source directory when the
// temporary directory's text occurs inside the executable directory's text
// (letter case counts), the executable directory otherwise, and also when
// there is no temporary directory.
std::string configDirectory(const LocationInputs& inputs, const Canonicalise& canonical);

// The full name of config.json in a directory.
std::string configFilePath(const std::string& directory);

// What the location wrapper takes from the system. Tests replace parts.
struct LocationSystem {
    // Full path of the running executable; nullopt with the error set.
    std::function<std::optional<std::string>(std::string& error)> executablePath;
    std::function<std::optional<std::string>(const std::string& name)> environmentVariable;
    Canonicalise canonical;
    std::string sourceDirectory;
    // Ends the program with the status; must not return.
    std::function<void(int status)> exit;
    std::ostream* errors = nullptr;
};

// The running system: the platform layer, std::cerr and a real exit.
LocationSystem systemLocation();

// The configuration directory by the rules above (getCurrentAbPath). When the
// executable's path cannot be had, this is a fatal stop.
std::string getCurrentAbPath(const LocationSystem& system);

// "YYYY/MM/DD HH:MM:SS" in local time.
std::string localTimestamp(std::time_t when);

// Writes "<local date and time> <error>" as one line and ends the program
// with status 1 through `exit`.
[[noreturn]] void fatalStop(const std::string& error, std::ostream& out,
                            const std::function<void(int)>& exit);

} // namespace vardolin
