// What a command started by the runner inherits from this process.
#ifdef _WIN32
#include "common/fixtureprograms.h"
#include "core/netcmd/runcommand.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

namespace vardolin {
namespace {

using namespace std::chrono_literals;

// A pipe whose write end this process holds inheritable while a command runs,
// as another thread's command would, is not inherited by the command: once
// the write end is closed here, the pipe is broken although the command still
// runs.
TEST(RunProcess, ChildInheritsOnlyItsOwnHandles) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
    testing::FixturePrograms fixtures;
    fixtures.addProgram("waiter", "",
                        "echo started>\"%~dp0started\"\r\n"
                        ":again\r\n"
                        "if not exist \"%~dp0go\" goto again");
    const std::filesystem::path dir = fixtures.files().path();
    CommandOutcome outcome;
    // Through the interpreter, as the program's commands run: Wine starts a
    // batch file given as the program without the list of handles to inherit.
    std::jthread runner([&] {
        outcome = runcommand("cmd", interpreterArguments("waiter"), {fixtures.dir(), 60s});
    });
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(dir / "started") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    const bool started = std::filesystem::exists(dir / "started");

    CloseHandle(writeEnd);
    DWORD available = 0;
    const BOOL open = PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr);
    const DWORD error = open ? 0 : GetLastError();
    fixtures.files().write("go", "");
    runner.join();
    CloseHandle(readEnd);

    ASSERT_TRUE(started) << "the command did not start";
    EXPECT_FALSE(outcome.failed) << outcome.output;
    EXPECT_FALSE(open) << "the command holds the other pipe's write end";
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_BROKEN_PIPE));
}

} // namespace
} // namespace vardolin
#endif
