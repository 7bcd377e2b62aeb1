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

    // A further program of the test's own: a shell script body, or the
    // body of a batch file on Windows.
    void addProgram(const std::string& name, const std::string& shellBody,
                    const std::string& batchBody) const {
#ifdef _WIN32
        (void)shellBody;
        dir_.write(name + ".bat", "@echo off\r\n" + batchBody + "\r\n");
#else
        (void)batchBody;
        dir_.write(name, "#!/bin/sh\n" + shellBody + "\n", true);
#endif
    }

private:
    // The script of a fixture program: "%BASE%" in `lines` stands for the
    // path of its canned files without their ending, "%NAME%" for its name.
    static std::string script(const std::vector<std::string>& lines, const std::string& name,
                              const std::string& base, const char* lineEnd) {
        const auto replaceAll = [](std::string& line, const std::string& from,
                                   const std::string& to) {
            for (std::size_t at = 0; (at = line.find(from, at)) != std::string::npos;
                 at += to.size())
                line.replace(at, from.size(), to);
        };
        std::string text;
        for (std::string line : lines) {
            replaceAll(line, "%BASE%", base);
            replaceAll(line, "%NAME%", name);
            text += line + lineEnd;
        }
        return text;
    }

    void writeProgram(const std::string& name, const std::string& key) const {
#ifdef _WIN32
        dir_.write(name + ".bat",
                   script({"@echo off", "echo %NAME% %*>>\"%~dp0calls.log\"", "set code=0",
                           "if exist \"%BASE%.exit\" for /f \"usebackq\" %%c in (\"%BASE%.exit\") "
                           "do set code=%%c",
                           "if exist \"%BASE%.out\" type \"%BASE%.out\"", "exit /b %code%"},
                          name, "%~dp0" + name + "-" + key, "\r\n"));
#else
        dir_.write(name,
                   script({"#!/bin/sh", "printf '%s\\n' \"%NAME% $*\" >> \"${0%/*}/calls.log\"",
                           "code=0", "[ -f \"%BASE%.exit\" ] && code=$(cat \"%BASE%.exit\")",
                           "[ -f \"%BASE%.out\" ] && cat \"%BASE%.out\"", "exit $code"},
                          name, "${0%/*}/" + name + "-" + key, "\n"),
                   true);
#endif
    }

    TempDir dir_;
};

} // namespace vardolin::testing
