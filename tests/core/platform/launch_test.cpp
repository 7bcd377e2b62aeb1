// Starting programs for real: a fixture script records how it was started.
#include "core/quickstart/launch.h"
#include "platform/launch.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "../../common/recorder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LaunchFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recorder.ready());
        dir = recorder.dir();
        script = recorder.script();
    }
    std::string waitForRecord() const { return recorder.wait(); }

    vardolin::testing::Recorder recorder;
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
#else
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A directory with record.bat, which writes its arguments between brackets
// into the file "record" beside it.
class WindowsLaunch : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vardolin-launch-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        std::ofstream(dir / "record.bat") << "@echo off\r\n"
                                             "echo [%*]> \"%~dp0record.tmp\"\r\n"
                                             "move /y \"%~dp0record.tmp\" \"%~dp0record\" >nul\r\n";
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        savedDirectory = fs::current_path();
    }
    void TearDown() override {
        _putenv_s("PATH", savedPath.c_str());
        fs::current_path(savedDirectory);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string waitForRecord() const {
        const fs::path record = dir / "record";
        for (int i = 0; i < 2000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(10ms);
        std::ifstream in(record); // text mode: the line ends read as "\n"
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string script() const { return (dir / "record.bat").string(); }

    fs::path dir;
    std::string savedPath;
    fs::path savedDirectory;
};

TEST_F(WindowsLaunch, WithoutArgumentsTheInterpreterRunsThePath) {
    const auto message = vardolin::quickstart::startEntry({"", script(), "", ""});
    ASSERT_FALSE(message) << *message;
    EXPECT_EQ(waitForRecord(), "[]\n");
}

TEST_F(WindowsLaunch, ArgumentsReachTheProgramAsOneQuotedWord) {
    const auto message = vardolin::quickstart::startEntry({"", script(), "", "-a b"});
    ASSERT_FALSE(message) << *message;
    EXPECT_EQ(waitForRecord(), "[\"-a b\"]\n");
}

// A cmd.exe in the current directory is never the one started.
TEST_F(WindowsLaunch, TheInterpreterIsNotTakenFromTheCurrentDirectory) {
    const char* comspec = std::getenv("ComSpec");
    ASSERT_TRUE(comspec);
    fs::copy_file(comspec, dir / "cmd.exe");
    fs::create_directories(dir / "empty");
    fs::current_path(dir);
    _putenv_s("PATH", (dir / "empty").string().c_str());
    const auto message = vardolin::quickstart::startEntry({"", script(), "", ""});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->rfind("打开程序错误:", 0), 0u) << *message;
    EXPECT_FALSE(fs::exists(dir / "record"));
}

} // namespace
#endif
