// The program's own stand-ins for route and netsh on POSIX systems.
#ifndef _WIN32
#include "common/consoletexts.h"
#include "common/fixtureprograms.h"
#include "common/privilege.h"
#include "core/netcmd/charset.h"
#include "core/netcmd/fields.h"
#include "core/netcmd/netcmd.h"
#include "core/shell/ipcheck.h"
#include "platform/files.h"
#include "platform/process.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace vardolin {
namespace {

using Strings = std::vector<std::string>;

using testing::runningAsRoot;

class StandIns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = platform::standInDirectory();
        ASSERT_FALSE(dir.empty()) << "no stand-ins beside the test executable";
    }
    // Runs a stand-in with its arguments, after `launcher`.
    CommandOutcome run(const std::string& program, const Strings& arguments,
                       const std::string& launcher = "") {
        // Through the shell, so that a full path may be given.
        std::string line = launcher + "'" + dir + "/" + program + "'";
        for (const auto& a : arguments)
            line += " '" + a + "'";
        return runcommand("cmd", interpreterArguments(line));
    }
    std::string dir;
};

// The IPv4 gateways of the main table's default routes, as iproute2 tells.
std::set<std::string> defaultGateways() {
    std::set<std::string> gateways;
    const CommandOutcome routes = runcommand("ip", {"-4", "route", "show", "default"});
    std::size_t start = 0;
    const std::string& text = routes.output;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const Strings fields = splitFields(text.substr(start, end - start));
        for (std::size_t i = 0; i + 1 < fields.size(); ++i)
            if (fields[i] == "via")
                gateways.insert(fields[i + 1]);
        start = end + 1;
    }
    return gateways;
}

TEST_F(StandIns, RoutePrintShowsTheRealDefaultGateway) {
    if (runcommand("ip", {"-V"}).failed)
        GTEST_SKIP() << "iproute2's ip is not on the search path";
    const CommandOutcome table = runcommand("route", {"print", "0.0.0.0"});
    EXPECT_FALSE(table.failed);
    const std::string gateway = gatewayFromRouteTable(table.output);
    const std::set<std::string> expected = defaultGateways();
    if (expected.empty())
        EXPECT_EQ(gateway, "");
    else
        EXPECT_TRUE(expected.count(gateway)) << "got \"" << gateway << "\"";
    EXPECT_NE(ConvertByte2String(table.output, kGB18030).find("IPv4 路由表\r\n"),
              std::string::npos);
}

TEST_F(StandIns, NetshListsTheResolversServers) {
    std::string error;
    bool openFailed = false;
    const std::string conf =
        platform::readWholeFile("/etc/resolv.conf", error, openFailed).value_or("");
    Strings servers;
    std::size_t start = 0;
    while (start < conf.size()) {
        const std::size_t end = std::min(conf.find('\n', start), conf.size());
        const Strings f = splitFields(conf.substr(start, end - start));
        if (f.size() >= 2 && f[0] == "nameserver" && IPcheck(f[1]) && !parseAddressText(f[1])->v6 &&
            std::find(servers.begin(), servers.end(), f[1]) == servers.end())
            servers.push_back(f[1]);
        start = end + 1;
    }
    servers.resize(2);
    const auto list = platform::listInterfaces(error);
    ASSERT_TRUE(list && !list->empty());
    const std::string index = std::to_string(list->back().index);
    const CommandOutcome listing = runcommand("cmd", interpreterArguments(dnsListCmd(index)));
    EXPECT_FALSE(listing.failed);
    const std::string text = ConvertByte2String(listing.output, kGB18030);
    EXPECT_EQ(pickDnsServers(text), std::make_pair(servers[0], servers[1])) << text;
    EXPECT_NE(text.find("接口 \"" + list->back().name + "\" 的配置"), std::string::npos) << text;
}

TEST_F(StandIns, SetCommandsWithoutPrivilegeGiveTheAdminText) {
    const auto launcher = testing::withoutNetAdmin();
    if (!launcher)
        GTEST_SKIP() << "running as root, and setpriv cannot drop CAP_NET_ADMIN here";
    for (const std::string& line :
         {setipCmd("1", "10.0.0.2", "255.0.0.0", "10.0.0.1"), dns1cmd("1", "8.8.8.8"),
          dns2cmd("1", "8.8.4.4"), dhcpCmd1("1"), dhcpCmd2("1")}) {
        Strings words = splitFields(line);
        words.erase(words.begin()); // "netsh"
        const CommandOutcome outcome = run("netsh", words, *launcher);
        EXPECT_EQ(outcome.output, testing::kAdminRequiredGb) << line;
        EXPECT_TRUE(outcome.failed);
    }
}

TEST_F(StandIns, PrivilegedSetSaysItChangesNothing) {
    if (!runningAsRoot())
        GTEST_SKIP() << "needs CAP_NET_ADMIN, which only root has here";
    const CommandOutcome outcome =
        run("netsh", {"interface", "ipv4", "set", "address", "1", "source=dhcp"});
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(ConvertByte2String(outcome.output, kGB18030),
              "在本系统上更改网络设置尚未实现,未做任何更改。\r\n");
}

TEST_F(StandIns, AnythingElseGivesUsage) {
    const std::vector<std::pair<std::string, Strings>> cases = {
        {"netsh", {}},
        {"netsh", {"interface", "ip", "show"}},
        {"netsh", {"interface", "ipv6", "show", "dnsservers"}},
        {"netsh", {"wlan", "show", "profiles", "x"}},
        {"route", {}},
        {"route", {"add", "0.0.0.0"}},
        {"route", {"print", "not-an-address"}},
    };
    for (const auto& [program, arguments] : cases) {
        const CommandOutcome outcome = run(program, arguments);
        EXPECT_TRUE(outcome.failed) << program;
        EXPECT_EQ(ConvertByte2String(outcome.output, kGB18030).rfind("用法: " + program, 0), 0u)
            << outcome.output;
    }
}

TEST_F(StandIns, UnknownInterface) {
    const CommandOutcome outcome =
        run("netsh", {"interface", "ip", "show", "dnsservers", "999999"});
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(pickDnsServers(ConvertByte2String(outcome.output, kGB18030)).first, "");
}

} // namespace
} // namespace vardolin
#endif
