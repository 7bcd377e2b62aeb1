// The console programs that the adapter operations run are started with their
// window hidden. A small program beside this test (startup_report.cpp) prints
// the start-up information that it was given.
#ifdef _WIN32
#include "core/netcmd/runcommand.h"
#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace vardolin {
namespace {

TEST(HiddenStart, ProgramsStartWithTheirWindowHidden) {
    std::string error;
    const auto self = platform::executablePath(error);
    ASSERT_TRUE(self) << error;
    const CommandOutcome outcome =
        runcommand("vardolin_startup_report", {}, {platform::directoryOf(*self)});
    EXPECT_FALSE(outcome.failed) << outcome.output;
    EXPECT_EQ(outcome.output,
              "show window set " + std::to_string(SW_HIDE) + ", standard handles set\r\n");
}

} // namespace
} // namespace vardolin
#endif
