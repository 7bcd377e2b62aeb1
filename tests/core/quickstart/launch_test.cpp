// The commands that start a quick-start entry.
#include "core/quickstart/launch.h"

#include <cctype>
#include <gtest/gtest.h>

using vardolin::quickstart::posixCommand;
using vardolin::quickstart::windowsCommand;

namespace {

struct WindowsCase {
    const char* what;
    std::string path;
    std::string cmmd;
    std::string program;
    std::string commandLine;
};

class WindowsCommandTest : public testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsCommandTest, BuildsTheWholeCommandLine) {
    const WindowsCase& c = GetParam();
    const auto command = windowsCommand(c.path, c.cmmd);
    EXPECT_EQ(command.program, c.program);
    EXPECT_EQ(command.commandLine, c.commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WindowsCommandTest,
    testing::Values(
        WindowsCase{"empty entry", "", "", "cmd", "/c\"\""},
        WindowsCase{"path only, no space after /c", R"(c:\1.exe)", "", "cmd", R"(/c"c:\1.exe")"},
        WindowsCase{"a name on the search path", "mstsc", "", "cmd", R"(/c"mstsc")"},
        WindowsCase{"spaces in the path stay one quoted word", R"(C:\Program Files\a b\x.exe)", "",
                    "cmd", R"(/c"C:\Program Files\a b\x.exe")"},
        WindowsCase{"arguments take the start form", R"(c:\1.exe)", "-v", "cmd.exe",
                    R"(/c start "" "c:\1.exe" "-v")"},
        WindowsCase{"several words stay one quoted argument", "mstsc", "/v:host /admin", "cmd.exe",
                    R"(/c start "" "mstsc" "/v:host /admin")"},
        WindowsCase{"a single space counts as arguments", "notepad", " ", "cmd.exe",
                    R"(/c start "" "notepad" " ")"},
        WindowsCase{"nothing is trimmed or escaped", R"( a"b\ )", R"( -x "y" )", "cmd.exe",
                    R"(/c start "" " a"b\ " " -x "y" ")"},
        WindowsCase{"Chinese texts pass as they are", "记事本", "参数", "cmd.exe",
                    "/c start \"\" \"记事本\" \"参数\""}),
    [](const testing::TestParamInfo<WindowsCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(PosixCommand, PathIsTheProgramAndCmmdItsOneArgument) {
    auto command = posixCommand("/usr/bin/xterm", "-T my title -e top");
    EXPECT_EQ(command.program, "/usr/bin/xterm");
    EXPECT_EQ(command.arguments, std::vector<std::string>{"-T my title -e top"});

    command = posixCommand("xterm", "");
    EXPECT_EQ(command.program, "xterm");
    EXPECT_TRUE(command.arguments.empty());

    command = posixCommand("", " ");
    EXPECT_EQ(command.program, "");
    EXPECT_EQ(command.arguments, std::vector<std::string>{" "});
}

} // namespace
