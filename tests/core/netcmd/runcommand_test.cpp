#include "common/fixtureprograms.h"
#include "core/netcmd/runcommand.h"
#include "platform/process.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace vardolin {
namespace {

using namespace std::chrono_literals;

struct QuoteCase {
    const char* name;
    const char* argument;
    const char* quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << c.name;
}

class QuoteArgument : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgument, FollowsTheStandardRule) {
    EXPECT_EQ(quoteArgument(GetParam().argument), GetParam().quoted) << GetParam().argument;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteArgument,
    ::testing::Values(QuoteCase{"Plain", "print", "print"}, QuoteCase{"Empty", "", "\"\""},
                      QuoteCase{"Space", "a b", "\"a b\""}, QuoteCase{"Tab", "a\tb", "\"a\tb\""},
                      QuoteCase{"Quote", "a\"b", "a\\\"b"},
                      QuoteCase{"BackslashBeforeQuote", "a\\\"b", "a\\\\\\\"b"},
                      QuoteCase{"TrailingBackslashBare", "C:\\dir\\", "C:\\dir\\"},
                      QuoteCase{"TrailingBackslashQuoted", "C:\\my dir\\", "\"C:\\my dir\\\\\""},
                      QuoteCase{"QuotesAndBackslashes", "say \"hi\\\" now",
                                "\"say \\\"hi\\\\\\\" now\""},
                      QuoteCase{"InnerBackslashes", "a\\\\b c", "\"a\\\\b c\""}),
    [](const auto& info) { return info.param.name; });

TEST(BuildCommandLine, InterpreterAndRoute) {
    EXPECT_EQ(
        buildCommandLine("cmd", interpreterArguments("netsh interface ip show dnsservers 12")),
        "cmd /C \"netsh interface ip show dnsservers 12\"");
    EXPECT_EQ(buildCommandLine("route", {"print", "0.0.0.0"}), "route print 0.0.0.0");
    EXPECT_EQ(buildCommandLine("route", {}), "route");
}

TEST(RunCommand, ProgramThatCannotStart) {
    testing::TempDir empty;
    const CommandOutcome outcome = runcommand("vardolin-no-such-program", {}, {empty.str()});
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.output, "");
}

TEST(RunCommand, FixtureFirstOnTheSearchPath) {
    testing::FixturePrograms fixtures;
    fixtures.setOutput("route", testing::kRoutePrint, "table\r\n");
    const CommandOutcome outcome = runcommand("route", {"print", "0.0.0.0"}, {fixtures.dir()});
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.output, "table\r\n");
    EXPECT_EQ(fixtures.calls(), std::vector<std::string>{"route print 0.0.0.0"});
}

TEST(RunCommand, ThroughTheInterpreter) {
    testing::FixturePrograms fixtures;
    fixtures.setOutput("netsh", testing::kShowDns, "dns\r\n");
    const CommandOutcome outcome = runcommand(
        "cmd", interpreterArguments("netsh interface ip show dnsservers 12"), {fixtures.dir()});
    EXPECT_EQ(outcome.output, "dns\r\n");
    EXPECT_EQ(fixtures.calls(), std::vector<std::string>{"netsh interface ip show dnsservers 12"});
}

TEST(RunCommand, NonZeroExitFailsAndKeepsTheOutput) {
    testing::FixturePrograms fixtures;
    fixtures.setOutput("route", testing::kRoutePrint, "partial", 3);
    const CommandOutcome outcome = runcommand("route", {"print"}, {fixtures.dir()});
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.output, "partial");
}

TEST(RunCommand, NoOutput) {
    testing::FixturePrograms fixtures;
    const CommandOutcome outcome = runcommand("route", {"print"}, {fixtures.dir()});
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.output, "");
}

TEST(RunCommand, BothStreamsInTheOrderWritten) {
    testing::FixturePrograms fixtures;
    fixtures.addProgram("both", "printf out1; printf err1 >&2; printf out2; printf err2 >&2",
                        "echo out1\r\necho err1 1>&2\r\necho out2\r\necho err2 1>&2");
#ifdef _WIN32
    EXPECT_EQ(runcommand("both", {}, {fixtures.dir()}).output,
              "out1\r\nerr1 \r\nout2\r\nerr2 \r\n");
#else
    EXPECT_EQ(runcommand("both", {}, {fixtures.dir()}).output, "out1err1out2err2");
#endif
}

TEST(RunCommand, StandardInputIsTheNullDevice) {
    testing::FixturePrograms fixtures;
    fixtures.addProgram("reader", "cat; echo end", "more\r\necho end");
    EXPECT_EQ(runcommand("reader", {}, {fixtures.dir()}).output.find("end"), 0u);
}

// A command that does not end is stopped with whatever it started, and has
// failed; the output until then comes back.
TEST(RunCommand, HungCommandIsStoppedAtTheTimeLimit) {
    testing::FixturePrograms fixtures;
    fixtures.addProgram("hang", "echo started; sleep 30 & wait",
                        "echo started\r\n:again\r\ngoto again");
    const auto begin = std::chrono::steady_clock::now();
    const CommandOutcome outcome = runcommand("hang", {}, {fixtures.dir(), 500ms});
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.output.find("started"), 0u) << outcome.output;
}

TEST(RunCommand, StopRequestEndsTheCommand) {
    testing::FixturePrograms fixtures;
    fixtures.addProgram("hang", "sleep 30", ":again\r\ngoto again");
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    const auto begin = std::chrono::steady_clock::now();
    const CommandOutcome outcome = runcommand("hang", {}, {fixtures.dir()}, stop.get_token());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
    EXPECT_TRUE(outcome.failed);
}

#ifndef _WIN32
TEST(RunCommand, ArgumentsArriveUnchanged) {
    testing::FixturePrograms fixtures;
    fixtures.addProgram("args", "for a in \"$@\"; do printf '[%s]' \"$a\"; done", "");
    EXPECT_EQ(runcommand("args", {"a b", "", "\"q\"", "$HOME"}, {fixtures.dir()}).output,
              "[a b][][\"q\"][$HOME]");
}

TEST(RunCommand, ChildSearchPathStartsWithTheCommandDirectory) {
    testing::FixturePrograms fixtures;
    const CommandOutcome outcome =
        runcommand("cmd", interpreterArguments("printf %s \"$PATH\""), {fixtures.dir()});
    EXPECT_EQ(outcome.output.substr(0, fixtures.dir().size() + 1), fixtures.dir() + ":");
}

TEST(RunCommand, NeverFromTheCurrentDirectory) {
    testing::TempDir planted;
    planted.write("vardolin-planted", "#!/bin/sh\necho planted\n", true);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(planted.path());
    ::setenv("PATH", (":.:" + oldPath + ":").c_str(), 1);
    testing::TempDir empty;
    const CommandOutcome direct = runcommand("vardolin-planted", {}, {empty.str()});
    const CommandOutcome viaShell =
        runcommand("cmd", interpreterArguments("vardolin-planted"), {empty.str()});
    ::setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::current_path(oldDir);
    EXPECT_TRUE(direct.failed);
    EXPECT_EQ(direct.output, "");
    EXPECT_TRUE(viaShell.failed);
    EXPECT_EQ(viaShell.output.find("planted\n"), std::string::npos) << viaShell.output;
}

TEST(RunCommand, StandInsLieBesideTheExecutable) {
    const std::string dir = platform::standInDirectory();
    ASSERT_FALSE(dir.empty()) << "no libexec/vardolin beside the test executable";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "route"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "netsh"));
}
#endif

} // namespace
} // namespace vardolin
