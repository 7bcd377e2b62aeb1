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
#endif
