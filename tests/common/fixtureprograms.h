// Fixture programs standing in for netsh and route: each records its
// arguments in calls.log and prints canned bytes chosen by its first words.
// The command runner finds them first when handed their directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vardolin::testing {

// Keys of the canned outputs: netsh by its 2nd to 4th argument, route by its
// first.
inline constexpr const char* kShowDns = "ip-show-dnsservers";
inline constexpr const char* kSetAddress = "ip-set-address";
inline constexpr const char* kSetDns = "ip-set-dns";
inline constexpr const char* kAddDns = "ip-add-dns";
inline constexpr const char* kDhcpAddress = "ipv4-set-address";
inline constexpr const char* kRoutePrint = "print";

// A fresh directory under the system's temporary directory, removed at the
// end.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / ("vardolin-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_))
                return;
        }
        throw std::runtime_error("no temporary directory");
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    void write(const std::string& name, const std::string& bytes, bool executable = false) const {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        if (executable) {
            using std::filesystem::perms;
            std::filesystem::permissions(file, perms::owner_all | perms::group_read |
                                                   perms::group_exec | perms::others_read |
                                                   perms::others_exec);
        }
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::filesystem::path path_;
};

class FixturePrograms {
public:
    FixturePrograms() {
#ifdef _WIN32
        writeProgram("netsh", "%2-%3-%4");
        writeProgram("route", "%1");
#else
        writeProgram("netsh", "$2-$3-$4");
        writeProgram("route", "$1");
#endif
    }
    const std::string dir() const {
        return dir_.str();
    }
    const TempDir& files() const {
        return dir_;
    }

    // What `program` prints for `key`, and its exit status.
    void setOutput(const std::string& program, const std::string& key, const std::string& bytes,
                   int exitCode = 0) const {
        dir_.write(program + "-" + key + ".out", bytes);
        dir_.write(program + "-" + key + ".exit", std::to_string(exitCode));
    }

    // "program arguments..." for every call so far, in order.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::istringstream log(dir_.read("calls.log"));
        std::string line;
        while (std::getline(log, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

#ifndef _WIN32
    // A further program of the test's own: a shell script body.
    void addScript(const std::string& name, const std::string& body) const {
        dir_.write(name, "#!/bin/sh\n" + body + "\n", true);
    }
#endif

private:
    void writeProgram(const std::string& name, const std::string& key) const {
#ifdef _WIN32
        const std::string base = "%~dp0" + name + "-" + key;
        dir_.write(name + ".bat", "@echo off\r\n"
                                  "echo " +
                                      name +
                                      " %*>>\"%~dp0calls.log\"\r\n"
                                      "set code=0\r\n"
                                      "if exist \"" +
                                      base + ".exit\" set /p code=<\"" + base +
                                      ".exit\"\r\n"
                                      "if exist \"" +
                                      base + ".out\" type \"" + base +
                                      ".out\"\r\n"
                                      "exit /b %code%\r\n");
#else
        const std::string base = "\"${0%/*}/" + name + "-" + key;
        dir_.write(name,
                   "#!/bin/sh\n"
                   "printf '%s\\n' \"" +
                       name +
                       " $*\" >> \"${0%/*}/calls.log\"\n"
                       "code=0\n"
                       "[ -f " +
                       base + ".exit\" ] && code=$(cat " + base +
                       ".exit\")\n"
                       "[ -f " +
                       base + ".out\" ] && cat " + base +
                       ".out\"\n"
                       "exit $code\n",
                   true);
#endif
    }

    TempDir dir_;
};

} // namespace vardolin::testing
