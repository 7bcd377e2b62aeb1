// A program for launch tests: a shell script in a fresh directory that writes
// how it was started (its arguments, its standard streams, its session) into
// the file "record" beside it. POSIX only.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vardolin::testing {

class Recorder {
public:
    Recorder() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "vardolin-launch-XXXXXX").string();
        if (::mkdtemp(tmpl.data()))
            dir_ = tmpl;
        std::ofstream(script()) << "#!/bin/sh\n"
                                   "in=$(readlink /proc/$$/fd/0)\n"
                                   "out=$(readlink /proc/$$/fd/1)\n"
                                   "err=$(readlink /proc/$$/fd/2)\n"
                                   "sid=$(cut -d' ' -f6 /proc/$$/stat)\n"
                                   "dir=$(dirname \"$0\")\n"
                                   "{\n"
                                   "  printf 'argc=%s\\n' \"$#\"\n"
                                   "  for a in \"$@\"; do printf 'arg=[%s]\\n' \"$a\"; done\n"
                                   "  printf 'stdin=%s\\nstdout=%s\\nstderr=%s\\nsid=%s\\n' "
                                   "\"$in\" \"$out\" \"$err\" \"$sid\"\n"
                                   "} > \"$dir/record.tmp\"\n"
                                   "mv \"$dir/record.tmp\" \"$dir/record\"\n";
        fs::permissions(script(), fs::perms::owner_all);
    }
    ~Recorder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool ready() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path script() const { return dir_ / "record.sh"; }

    // Forgets an earlier start.
    void clear() const {
        std::error_code ignored;
        std::filesystem::remove(dir_ / "record", ignored);
    }
    // The record once the script has written it; empty after `patience`.
    std::string wait(std::chrono::milliseconds patience = std::chrono::seconds(10)) const {
        const auto record = dir_ / "record";
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_;
};

} // namespace vardolin::testing
