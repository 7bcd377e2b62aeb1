// Starting programs for real: a fixture script records how it was started.
#include "core/quickstart/launch.h"
#include "platform/launch.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A directory with record.sh, which writes its arguments, its standard
// streams and its session into the file "record" beside it.
class LaunchFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vardolin-launch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        script = dir / "record.sh";
        std::ofstream(script) << "#!/bin/sh\n"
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
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The record once the script has written it; empty after ten seconds.
    std::string waitForRecord() const {
        const fs::path record = dir / "record";
        for (int i = 0; i < 1000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(10ms);
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    fs::path script;
};

TEST_F(LaunchFixture, StartsDetachedInItsOwnSessionOnTheNullDevice) {
    std::string error;
    ASSERT_TRUE(vardolin::platform::startDetached(script.string(), {"-a b  c", ""}, error))
        << error;
    // The caller keeps no child: neither a running one nor a zombie.
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    const std::string record = waitForRecord();
    ASSERT_FALSE(record.empty()) << "the script did not run";
    EXPECT_NE(record.find("argc=2\narg=[-a b  c]\narg=[]\n"), std::string::npos) << record;
    EXPECT_NE(record.find("stdin=/dev/null\nstdout=/dev/null\nstderr=/dev/null\n"),
              std::string::npos)
        << record;
    const std::string ownSession = "sid=" + std::to_string(::getsid(0)) + "\n";
    EXPECT_EQ(record.find(ownSession), std::string::npos) << record;
}

TEST_F(LaunchFixture, EntryWithoutArgumentsGetsNoneAndANameIsLookedUpOnPath) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
    const auto message = vardolin::quickstart::startEntry({"名称", "record.sh", "", ""});
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_FALSE(message) << *message;
    const std::string record = waitForRecord();
    EXPECT_EQ(record.rfind("argc=0\nstdin=", 0), 0u) << record;
}

TEST_F(LaunchFixture, EntryCmmdIsOneArgument) {
    const auto message = vardolin::quickstart::startEntry({"", script.string(), "", "-x /y 参数"});
    ASSERT_FALSE(message) << *message;
    EXPECT_NE(waitForRecord().find("argc=1\narg=[-x /y 参数]\n"), std::string::npos);
}

struct CannotStartCase {
    const char* name;
    const char* program; // relative to the fixture's directory when it starts with "./"
};

class CannotStart : public LaunchFixture, public testing::WithParamInterface<CannotStartCase> {};

TEST_P(CannotStart, ReportsTheError) {
    std::string program = GetParam().program;
    if (program.rfind("./", 0) == 0) {
        // A file without any execute bit, which not even root may run.
        program = (dir / program.substr(2)).string();
        std::ofstream(program) << "text\n";
        fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    }
    const auto message = vardolin::quickstart::startEntry({"", program, "", "-x"});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->rfind("打开程序错误:", 0), 0u) << *message;
    EXPECT_GT(message->size(), std::string("打开程序错误:").size());
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

INSTANTIATE_TEST_SUITE_P(Programs, CannotStart,
                         testing::Values(CannotStartCase{"MissingPath", "/nonexistent/program"},
                                         CannotStartCase{"NotOnPath", "vardolin-no-such-program"},
                                         CannotStartCase{"Empty", ""},
                                         CannotStartCase{"NotExecutable", "./plain.txt"}),
                         [](const testing::TestParamInfo<CannotStartCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
#endif
