// The adapter operations on fakes of the form, the adapter list, the pauses
// and the message box, with fixture programs standing in for netsh and route.
#include "common/consoletexts.h"
#include "common/fakeform.h"
#include "common/fixtureprograms.h"
#include "common/privilege.h"
#include "core/netcmd/fields.h"
#include "core/netcmd/netcmd.h"
#include "core/shell/ipcheck.h"
#include "core/shell/pause.h"
#include "platform/process.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>

namespace vardolin {
namespace {

using namespace std::chrono_literals;
using platform::InterfaceAddress;
using platform::NetworkInterface;
using Strings = std::vector<std::string>;

InterfaceAddress address(const char* text, unsigned prefix) {
    const auto parsed = parseAddressText(text);
    EXPECT_TRUE(parsed) << text;
    InterfaceAddress a;
    a.v6 = parsed->v6;
    a.address = parsed->bytes;
    a.mask = platform::prefixMask(prefix, a.v6 ? 16 : 4);
    return a;
}

InterfaceAddress withoutMask(const char* text) {
    InterfaceAddress a = address(text, 0);
    a.mask.reset();
    return a;
}

NetworkInterface adapter(std::int64_t index, const char* name, bool up,
                         std::vector<InterfaceAddress> addresses = {}, bool loopback = false) {
    NetworkInterface i;
    i.index = index;
    i.name = name;
    i.up = up;
    i.loopback = loopback;
    i.addresses = std::move(addresses);
    return i;
}

using testing::FakeForm;
using testing::Form;

struct Command {
    std::string program;
    Strings arguments;
    bool operator==(const Command&) const = default;
};

void PrintTo(const Command& c, std::ostream* os) {
    *os << c.program;
    for (const auto& a : c.arguments)
        *os << " [" << a << "]";
}

Command interpreted(const std::string& line) {
    return {"cmd", {"/C", line}};
}
const Command kRouteCommand{"route", {"print", "0.0.0.0"}};

class Netcmd : public ::testing::Test {
protected:
    Netcmd() {
        ctx.run = [this](const std::string& program, const Strings& arguments) {
            commands.push_back({program, arguments});
            return runner(program, arguments);
        };
        ctx.adapters.list =
            [this](std::string& error) -> std::optional<std::vector<NetworkInterface>> {
            if (listError) {
                error = *listError;
                return std::nullopt;
            }
            return interfaces;
        };
        ctx.adapters.addresses =
            [this](std::int64_t index,
                   std::string& error) -> std::optional<std::vector<InterfaceAddress>> {
            if (addressError) {
                error = *addressError;
                return std::nullopt;
            }
            for (const auto& i : interfaces)
                if (i.index == index)
                    return i.addresses;
            error = "gone";
            return std::nullopt;
        };
        ctx.pause = [this](std::chrono::milliseconds d) {
            pauses.push_back(d);
            return true;
        };
        ctx.message = [this](const std::string& m) { messages.push_back(m); };
        ctx.form = &form;
        ctx.selection = &selection;
    }

    // An adapter chosen, with the form typed in.
    void chooseAndType(const Strings& values) {
        selection = {"12", "eth0"};
        form.fill(values);
    }

    testing::FixturePrograms fixtures;
    CommandRunner runner = systemRunner({fixtures.dir()});
    std::vector<Command> commands;
    Strings messages;
    std::vector<std::chrono::milliseconds> pauses;
    FakeForm form;
    AdapterSelection selection;
    std::vector<NetworkInterface> interfaces;
    std::optional<std::string> listError;
    std::optional<std::string> addressError;
    NetcmdContext ctx;
};

// ---- Listing ----

TEST_F(Netcmd, ListLinesSkipLoopbackAndShowState) {
    interfaces = {adapter(1, "lo", true, {}, true), adapter(12, "以太网", true),
                  adapter(7, "WLAN 2", false)};
    EXPECT_EQ(getnetcard(ctx),
              (Strings{"12        以太网        UP", "7        WLAN 2        DOWN"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(commands.empty());
}

TEST_F(Netcmd, ListKeepsOneLinePerIndexInPlace) {
    interfaces = {adapter(3, "a", true), adapter(4, "b", true), adapter(3, "c", false)};
    EXPECT_EQ(getnetcard(ctx), (Strings{"3        c        DOWN", "4        b        UP"}));
}

TEST_F(Netcmd, ListFailure) {
    listError = "no table";
    EXPECT_TRUE(getnetcard(ctx).empty());
    EXPECT_EQ(messages, Strings{"获取网卡参数错误 no table\n"});
}

// ---- The adapter key ----

struct KeyCase {
    const char* name;
    const char* key;
    std::optional<std::int64_t> index;
    const char* error;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdapterKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AdapterKey, ReadsDecimalWithSign) {
    std::string error;
    EXPECT_EQ(parseAdapterIndex(GetParam().key, error), GetParam().index) << GetParam().key;
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdapterKey,
    ::testing::Values(KeyCase{"Plain", "12", 12, ""}, KeyCase{"Plus", "+12", 12, ""},
                      KeyCase{"Minus", "-3", -3, ""}, KeyCase{"LeadingZeros", "007", 7, ""},
                      KeyCase{"Max", "9223372036854775807", INT64_MAX, ""},
                      KeyCase{"Min", "-9223372036854775808", INT64_MIN, ""},
                      KeyCase{"Empty", "", std::nullopt, "\"\" 不是十进制整数"},
                      KeyCase{"SignOnly", "+", std::nullopt, "\"+\" 不是十进制整数"},
                      KeyCase{"TrailingLetter", "12a", std::nullopt, "\"12a\" 不是十进制整数"},
                      KeyCase{"Hex", "0x1f", std::nullopt, "\"0x1f\" 不是十进制整数"},
                      KeyCase{"ArabicDigits", "١٢", std::nullopt, "\"١٢\" 不是十进制整数"},
                      KeyCase{"TooLarge", "9223372036854775808", std::nullopt,
                              "\"9223372036854775808\" 超出整数范围"}),
    [](const auto& info) { return info.param.name; });

TEST(AdapterKeyText, PartBeforeTheFirstSpace) {
    EXPECT_EQ(adapterKey("12        eth0        UP"), "12");
    EXPECT_EQ(adapterKey("12"), "12");
    EXPECT_EQ(adapterKey(" 12"), "");
    EXPECT_EQ(adapterLine(12, "N", true), "12        N        UP");
    EXPECT_EQ(adapterLine(-1, "", false), "-1                DOWN");
}

// ---- Loading the chosen adapter ----

TEST_F(Netcmd, LoadFillsTheFiveEntries) {
    interfaces = {adapter(12, "eth0", true, {address("192.168.1.100", 24)})};
    fixtures.setOutput("netsh", testing::kShowDns, testing::kDnsListingGb);
    fixtures.setOutput("route", testing::kRoutePrint, testing::kRouteTable);
    form.fill({"x", "x", "x", "x", "x"});
    netcardput("12        eth0        UP", ctx);
    EXPECT_EQ(form.fields,
              (Form{"192.168.1.100", "255.255.255.0", "10.0.0.254", "192.168.1.1", "8.8.8.8"}));
    EXPECT_EQ(selection.netcardindex, "12");
    EXPECT_EQ(selection.netcardname, "eth0");
    EXPECT_EQ(commands, (std::vector<Command>{interpreted("netsh interface ip show dnsservers 12"),
                                              kRouteCommand}));
    EXPECT_EQ(fixtures.calls(),
              (Strings{"netsh interface ip show dnsservers 12", "route print 0.0.0.0"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Netcmd, WholeLineAndBareIndexGiveTheSameResult) {
    interfaces = {adapter(5, "eth0", true, {address("10.1.2.3", 8)})};
    fixtures.setOutput("netsh", testing::kShowDns, testing::kDnsListingGb);
    fixtures.setOutput("route", testing::kRoutePrint, testing::kRouteTable);
    netcardput("5        eth0        UP", ctx);
    const Form fromLine = form.fields;
    const AdapterSelection selectedByLine = selection;
    selection = {};
    netcardput("5", ctx);
    EXPECT_EQ(form.fields, fromLine);
    EXPECT_EQ(selection.netcardindex, selectedByLine.netcardindex);
    EXPECT_EQ(selection.netcardname, selectedByLine.netcardname);
}

struct AddressCase {
    const char* name;
    std::vector<InterfaceAddress> addresses;
    const char* ip;
    const char* mask;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadAddresses : public Netcmd, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LoadAddresses, LastMaskedNonLoopbackAddressWins) {
    interfaces = {adapter(2, "eth0", true, GetParam().addresses)};
    fixtures.setOutput("netsh", testing::kShowDns, testing::kDnsListingGb);
    fixtures.setOutput("route", testing::kRoutePrint, testing::kRouteTable);
    netcardput("2", ctx);
    EXPECT_EQ(form.fields[0], GetParam().ip);
    EXPECT_EQ(form.fields[1], GetParam().mask);
    // The DNS servers and the gateway come all the same.
    EXPECT_EQ(form.fields[2], "10.0.0.254");
    EXPECT_EQ(form.fields[3], "192.168.1.1");
    EXPECT_EQ(form.fields[4], "8.8.8.8");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadAddresses,
    ::testing::Values(AddressCase{"Ipv6Last",
                                  {address("192.168.1.5", 24), address("FE80:0:0:0:0:0:0:1", 64)},
                                  "fe80::1",
                                  "255.255.255.255"},
                      AddressCase{"Ipv4Last",
                                  {address("2001:db8::5", 64), address("172.16.4.9", 20)},
                                  "172.16.4.9",
                                  "255.255.240.0"},
                      AddressCase{
                          "LoopbackPassedOver",
                          {address("10.0.0.2", 30), address("127.0.0.1", 8), address("::1", 128)},
                          "10.0.0.2",
                          "255.255.255.252"},
                      AddressCase{"UnmaskedPassedOver",
                                  {address("10.0.0.2", 16), withoutMask("10.9.9.9")},
                                  "10.0.0.2",
                                  "255.255.0.0"},
                      AddressCase{"ShortIpv6Prefix",
                                  {address("2001:db8:0:0:1::1", 20)},
                                  "2001:db8::1:0:0:1",
                                  "255.255.240.0"},
                      AddressCase{"NoAddresses", {}, "", ""}),
    [](const auto& info) { return info.param.name; });

struct DnsCase {
    const char* name;
    std::string listing; // as netsh prints it, in GB18030
    const char* dns1;
    const char* dns2;
};

void PrintTo(const DnsCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadDns : public Netcmd, public ::testing::WithParamInterface<DnsCase> {};

TEST_P(LoadDns, PrimaryAndSecondary) {
    interfaces = {adapter(2, "eth0", true)};
    fixtures.setOutput("netsh", testing::kShowDns, GetParam().listing);
    netcardput("2", ctx);
    EXPECT_EQ(form.fields[3], GetParam().dns1);
    EXPECT_EQ(form.fields[4], GetParam().dns2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDns,
    ::testing::Values(DnsCase{"Two", testing::kDnsListingGb, "192.168.1.1", "8.8.8.8"},
                      DnsCase{"One", "DNS servers: 10.0.0.1\r\n", "10.0.0.1", ""},
                      DnsCase{"SameTwice", "10.0.0.1\r\n   10.0.0.1\r\n", "10.0.0.1", ""},
                      DnsCase{"ThirdDiffers", "10.0.0.1 10.0.0.1 10.0.0.3", "10.0.0.1", "10.0.0.3"},
                      // "服务器:" U+3000 1.1.1.1 U+3000 2.2.2.2
                      DnsCase{"IdeographicSpace",
                              "\xB7\xFE\xCE\xF1\xC6\xF7:\xA1\xA1"
                              "1.1.1.1\xA1\xA1"
                              "2.2.2.2",
                              "1.1.1.1", "2.2.2.2"},
                      // U+00A0 1.1.1.1 TAB ::1 VT
                      DnsCase{"NoBreakSpaceAndTab",
                              "\x81\x30\x84\x32"
                              "1.1.1.1\t::1\v",
                              "1.1.1.1", "::1"},
                      // U+200B is no white space.
                      DnsCase{"ZeroWidthSpaceIsNoGap",
                              "1.1.1.1\x81\x36\xA4\x37"
                              "2.2.2.2",
                              "", ""},
                      DnsCase{"None", "\xCE\xDE\r\n", "", ""}, DnsCase{"Empty", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(Netcmd, UnreadableKeyStopsWithTheFormEmpty) {
    interfaces = {adapter(2, "eth0", true)};
    selection = {"9", "old"};
    form.fill({"x", "x", "x", "x", "x"});
    netcardput("", ctx);
    EXPECT_EQ(messages, Strings{"网卡ID获取失败:\"\" 不是十进制整数"});
    EXPECT_EQ(form.fields, Form{});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(selection.netcardindex, "9");
    EXPECT_EQ(selection.netcardname, "old");
}

TEST_F(Netcmd, AddressQueryFailureStops) {
    interfaces = {adapter(2, "eth0", true)};
    addressError = "gone";
    netcardput("2", ctx);
    EXPECT_EQ(messages, Strings{"网卡IP地址获取失败"});
    EXPECT_EQ(form.fields, Form{});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(selection.netcardname, "eth0");
}

TEST_F(Netcmd, UnknownIndexKeepsTheNameAndStillLists) {
    interfaces = {adapter(2, "eth0", true)};
    selection = {"2", "eth0"};
    fixtures.setOutput("netsh", testing::kShowDns, "8.8.4.4");
    netcardput("+40", ctx);
    EXPECT_EQ(selection.netcardindex, "+40");
    EXPECT_EQ(selection.netcardname, "eth0");
    EXPECT_EQ(commands.at(0), interpreted("netsh interface ip show dnsservers +40"));
    EXPECT_EQ(form.fields, (Form{"", "", "", "8.8.4.4", ""}));
}

TEST_F(Netcmd, EmptyListKeepsTheIndexForTheListing) {
    listError = "no table";
    netcardput("garbage", ctx);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(selection.netcardindex, "");
    EXPECT_EQ(commands, (std::vector<Command>{interpreted("netsh interface ip show dnsservers "),
                                              kRouteCommand}));
}

// ---- The gateway ----

struct RouteCase {
    const char* name;
    std::string table;
    const char* gateway;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTable, LastDefaultRouteGateway) {
    EXPECT_EQ(gatewayFromRouteTable(GetParam().table), GetParam().gateway);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteTable,
    ::testing::Values(RouteCase{"TwoDefaults", testing::kRouteTable, "10.0.0.254"},
                      RouteCase{"OnlyTwoFieldsPassedOver",
                                "0.0.0.0 0.0.0.0 1.1.1.1 x 1\n0.0.0.0   0.0.0.0\r\n", "1.1.1.1"},
                      RouteCase{"OtherDestination", "10.0.0.0 0.0.0.0 1.1.1.1\n", ""},
                      RouteCase{"LeadingSpaceAndTabs", "\t0.0.0.0\t0.0.0.0\t在链路上\t1",
                                "在链路上"},
                      RouteCase{"CrStaysOutOfTheField", "0.0.0.0 0.0.0.0 9.9.9.9\r\n", "9.9.9.9"},
                      RouteCase{"NoDefault", "Active Routes:\r\n  None\r\n", ""},
                      RouteCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(Netcmd, GatewayFailureIsReportedAndOutputStillSearched) {
    fixtures.setOutput("route", testing::kRoutePrint, testing::kRouteTable, 1);
    EXPECT_EQ(getgateway(ctx), "10.0.0.254");
    EXPECT_EQ(messages, Strings{"获取网关错误."});
}

TEST_F(Netcmd, GatewayProgramThatCannotStart) {
    testing::TempDir empty;
    runner = [&](const std::string&, const Strings& arguments) {
        return runcommand("vardolin-no-such-route", arguments, {empty.str()});
    };
    EXPECT_EQ(getgateway(ctx), "");
    EXPECT_EQ(messages, Strings{"获取网关错误."});
}

// ---- Applying static settings ----

const Strings kTyped{"192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"};

TEST_F(Netcmd, StaticCommandLinesPausesAndAdminRefusal) {
    chooseAndType(kTyped);
    fixtures.setOutput("netsh", testing::kSetAddress, testing::kAdminRequiredGb, 1);
    fixtures.setOutput("netsh", testing::kSetDns, testing::kAdminRequiredGb, 1);
    fixtures.setOutput("netsh", testing::kAddDns, testing::kAdminRequiredGb, 1);
    Ipset(ctx);
    EXPECT_EQ(commands,
              (std::vector<Command>{
                  interpreted("netsh interface ip set address 12 source=static addr=192.168.1.10 "
                              "mask=255.255.255.0 gateway=192.168.1.1"),
                  interpreted("netsh interface ip set dns 12 static 8.8.8.8"),
                  interpreted("netsh interface ip add dns 12 addr =8.8.4.4 index = 2")}));
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2s, 2s, 1s}));
    EXPECT_EQ(messages, (Strings{"命令正在执行.", "请使用管理员模式运行."}));
    EXPECT_EQ(form.fields[0], "192.168.1.10"); // no reload
}

struct VerdictCase {
    const char* name;
    std::string firstOutput;
    bool reloads;
    bool adminRefusal;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

std::string withoutLastByte(std::string text) {
    text.pop_back();
    return text;
}

class StaticVerdict : public Netcmd, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(StaticVerdict, OnlyTheFirstCommandsTextCounts) {
    chooseAndType(kTyped);
    interfaces = {adapter(12, "eth0", true, {address("192.168.1.10", 24)})};
    fixtures.setOutput("netsh", testing::kSetAddress, GetParam().firstOutput);
    // The DNS commands' texts are never looked at.
    fixtures.setOutput("netsh", testing::kSetDns, testing::kAdminRequiredGb);
    fixtures.setOutput("netsh", testing::kAddDns, "\r\n");
    fixtures.setOutput("netsh", testing::kShowDns, "1.0.0.1");
    fixtures.setOutput("route", testing::kRoutePrint, "0.0.0.0 0.0.0.0 192.168.1.254");
    Ipset(ctx);
    if (GetParam().reloads) {
        EXPECT_EQ(messages,
                  (Strings{"命令正在执行.", "命令执行成功,正在获取新IP", "命令执行完成"}));
        EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2s, 2s, 1s, 1s}));
        EXPECT_EQ(commands.size(), 5u);
        EXPECT_EQ(commands[3], interpreted("netsh interface ip show dnsservers 12"));
        EXPECT_EQ(form.fields,
                  (Form{"192.168.1.10", "255.255.255.0", "192.168.1.254", "1.0.0.1", ""}));
    } else if (GetParam().adminRefusal) {
        EXPECT_EQ(messages, (Strings{"命令正在执行.", "请使用管理员模式运行."}));
    } else {
        EXPECT_EQ(messages, Strings{"命令正在执行."});
        EXPECT_EQ(commands.size(), 3u);
        EXPECT_EQ(form.fields[4], kTyped[4]); // the typed values stay
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticVerdict,
    ::testing::Values(
        VerdictCase{"EmptyLine", "\r\n", true, false},
        VerdictCase{"AdminRequired", testing::kAdminRequiredGb, false, true},
        VerdictCase{"AdminWithoutLastLf", withoutLastByte(testing::kAdminRequiredGb), false, false},
        VerdictCase{"DhcpAlreadyOnIsNoSuccessHere", testing::kDhcpAlreadyEnabledGb, false, false},
        VerdictCase{"LfOnly", "\n", false, false},
        VerdictCase{"OtherText", "Element not found.\r\n\r\n", false, false},
        VerdictCase{"Empty", "", false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Netcmd, StaticProgramThatCannotStartIsOtherText) {
    chooseAndType(kTyped);
    testing::TempDir empty;
    runner = [&](const std::string&, const Strings& arguments) {
        return runcommand("vardolin-no-such-cmd", arguments, {empty.str()});
    };
    Ipset(ctx);
    EXPECT_EQ(commands.size(), 3u);
    EXPECT_EQ(messages, Strings{"命令正在执行."});
}

struct CheckCase {
    const char* name;
    Strings typed;
    Strings messages;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticChecks : public Netcmd, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StaticChecks, RefuseBeforeAnyCommand) {
    chooseAndType(GetParam().typed);
    Ipset(ctx);
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(pauses.empty());
}

const char* const kUnsafe = "网关或DNS配置包含非法字符,请检查.";

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticChecks,
    ::testing::Values(
        CheckCase{
            "BadIp", {"192.168.1.256", "255.255.255.0", "", "", ""}, {"IP地址配置错误,请检查."}},
        CheckCase{"IpWithSpace",
                  {"192.168.1.1 ", "255.255.255.0", "", "", ""},
                  {"IP地址配置错误,请检查."}},
        CheckCase{"MaskAsPrefix", {"192.168.1.10", "24", "", "", ""}, {"子网掩码配置错误,请检查."}},
        CheckCase{"GatewayAmpersand",
                  {"1.1.1.1", "255.0.0.0", "1.1.1.2&calc", "", ""},
                  {"网关配置错误,继续执行,请检查.", kUnsafe}},
        CheckCase{"GatewayPipe",
                  {"1.1.1.1", "255.0.0.0", "a|b", "", ""},
                  {"网关配置错误,继续执行,请检查.", kUnsafe}},
        CheckCase{"Dns1Redirect", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "8.8.8.8>x", ""}, {kUnsafe}},
        CheckCase{"Dns1Caret", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "8.8.^8.8", ""}, {kUnsafe}},
        CheckCase{"Dns2Variable", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "", "%PATH%"}, {kUnsafe}},
        CheckCase{"Dns2Quote", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "", "8.8.4.4\""}, {kUnsafe}},
        CheckCase{
            "Dns1Space", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "8.8.8.8 index=1", ""}, {kUnsafe}},
        CheckCase{
            "Dns2LineFeed", {"1.1.1.1", "255.0.0.0", "1.1.1.2", "", "8.8.4.4\nnetsh"}, {kUnsafe}},
        CheckCase{"GatewayNonAscii",
                  {"1.1.1.1", "255.0.0.0", "网关", "", ""},
                  {"网关配置错误,继续执行,请检查.", kUnsafe}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Netcmd, NoAdapterChosen) {
    form.fill(kTyped);
    Ipset(ctx);
    Setdhcp(ctx);
    EXPECT_EQ(messages, (Strings{"请选择网卡.", "请选择网卡."}));
    EXPECT_TRUE(commands.empty());
}

TEST_F(Netcmd, TypedTextsGoIntoTheCommandLinesAsTheyStand) {
    chooseAndType({"010.1.1.1", "255.0.0.0", "", "", ""});
    Ipset(ctx);
    EXPECT_EQ(messages, (Strings{"网关配置错误,继续执行,请检查.", "命令正在执行."}));
    EXPECT_EQ(commands, (std::vector<Command>{
                            interpreted("netsh interface ip set address 12 source=static "
                                        "addr=010.1.1.1 mask=255.0.0.0 gateway="),
                            interpreted("netsh interface ip set dns 12 static "),
                            interpreted("netsh interface ip add dns 12 addr = index = 2")}));
    commands.clear();
    chooseAndType({"2001:DB8::10", "255.255.255.0", "fe80::1", "2001:4860:4860::8888", "9.9.9.9"});
    Ipset(ctx);
    EXPECT_EQ(commands.at(0),
              interpreted("netsh interface ip set address 12 source=static addr=2001:DB8::10 "
                          "mask=255.255.255.0 gateway=fe80::1"));
    EXPECT_EQ(commands.at(1),
              interpreted("netsh interface ip set dns 12 static 2001:4860:4860::8888"));
}

TEST_F(Netcmd, QuittingDuringAPauseEndsTheOperation) {
    chooseAndType(kTyped);
    fixtures.setOutput("netsh", testing::kSetAddress, testing::kAdminRequiredGb);
    ctx.pause = [this](std::chrono::milliseconds d) {
        pauses.push_back(d);
        return false;
    };
    Ipset(ctx);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(messages, Strings{"命令正在执行."});
}

// The one test that takes the real pauses: without the right to change
// network settings, the program's own netsh stand-in refuses, and the
// refusal is reported after all three commands and 5 s of pauses.
TEST_F(Netcmd, StaticWithoutPrivilegesTakesTheRealPauses) {
#ifdef _WIN32
    fixtures.setOutput("netsh", testing::kSetAddress, testing::kAdminRequiredGb);
#else
    const std::string standIns = platform::standInDirectory();
    ASSERT_FALSE(standIns.empty());
    const auto launcher = testing::withoutNetAdmin();
    if (!launcher)
        GTEST_SKIP() << "running as root, and setpriv cannot drop CAP_NET_ADMIN here";
    fixtures.addProgram("netsh", "exec " + *launcher + "\"" + standIns + "/netsh\" \"$@\"", "");
#endif
    chooseAndType(kTyped);
    ctx.pause = [](std::chrono::milliseconds d) { return sleepFor({}, d); };
    const auto begin = std::chrono::steady_clock::now();
    Ipset(ctx);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 5s);
    EXPECT_EQ(commands.size(), 3u);
    EXPECT_EQ(messages, (Strings{"命令正在执行.", "请使用管理员模式运行."}));
}

// ---- Switching to DHCP ----

class DhcpVerdict : public Netcmd, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(DhcpVerdict, OnlyTheFirstCommandsTextCounts) {
    selection = {"7", "WLAN"};
    form.fill({"typed", "", "", "", ""});
    interfaces = {adapter(7, "WLAN", true, {address("10.3.0.8", 16)})};
    fixtures.setOutput("netsh", testing::kDhcpAddress, GetParam().firstOutput);
    fixtures.setOutput("netsh", testing::kSetDns, testing::kAdminRequiredGb);
    fixtures.setOutput("netsh", testing::kShowDns, "10.3.0.1 10.3.0.2");
    Setdhcp(ctx);
    const std::vector<Command> dhcp{interpreted("netsh interface ipv4 set address 7 source=dhcp"),
                                    interpreted("netsh interface ip set dns 7 dhcp")};
    EXPECT_EQ(std::vector<Command>(commands.begin(), commands.begin() + 2), dhcp);
    if (GetParam().reloads) {
        EXPECT_EQ(messages,
                  (Strings{"命令正在执行.", "命令执行成功,正在获取新IP", "命令执行完成"}));
        EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2s, 2s, 1s}));
        EXPECT_EQ(form.fields, (Form{"10.3.0.8", "255.255.0.0", "", "10.3.0.1", "10.3.0.2"}));
    } else {
        EXPECT_EQ(commands.size(), 2u);
        EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2s, 2s}));
        EXPECT_EQ(messages, GetParam().adminRefusal
                                ? (Strings{"命令正在执行.", "请使用管理员模式运行."})
                                : Strings{"命令正在执行."});
        EXPECT_EQ(form.fields[0], "typed");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DhcpVerdict,
    ::testing::Values(VerdictCase{"EmptyLine", "\r\n", true, false},
                      VerdictCase{"DhcpAlreadyOn", testing::kDhcpAlreadyEnabledGb, true, false},
                      VerdictCase{"AdminRequired", testing::kAdminRequiredGb, false, true},
                      VerdictCase{"OtherText", "The interface is unknown.\r\n", false, false},
                      VerdictCase{"Empty", "", false, false}),
    [](const auto& info) { return info.param.name; });

// ---- Texts ----

TEST(ConsoleTexts, Lengths) {
    EXPECT_EQ(kAdminRequiredText.size(), 56u);
    EXPECT_EQ(kDhcpAlreadyEnabledText.size(), 36u);
    EXPECT_EQ(judgeStaticOutput(kAdminRequiredText), Verdict::AdminRequired);
    EXPECT_EQ(judgeDhcpOutput(kDhcpAlreadyEnabledText), Verdict::Success);
    EXPECT_EQ(judgeStaticOutput(kDhcpAlreadyEnabledText), Verdict::Other);
}

TEST(PlainCommandValue, LettersDigitsDotsAndColonsOnly) {
    for (const char* ok : {"", "192.168.1.1", "fe80::1", "2001:DB8::ffff:1.2.3.4", "abc"})
        EXPECT_TRUE(isPlainCommandValue(ok)) << ok;
    for (const char* bad : {"&", "|", ">", "<", "^", "%PATH%", "\"", " ", "\n", "\r", "\t", "(",
                            ")", "!", "fe80::1%3", "1.1.1.1,2", "a-b", "ａ"})
        EXPECT_FALSE(isPlainCommandValue(bad)) << bad;
}

TEST(SplitFields, UnicodeWhiteSpace) {
    EXPECT_EQ(splitFields(" a\tb\r\nc\xE3\x80\x80"
                          "d\xC2\x85"
                          "e\xE2\x80\xA8"
                          "f  "),
              (Strings{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(splitFields("\xFF \xE3\x80"), (Strings{"\xFF", "\xE3\x80"}));
    EXPECT_TRUE(splitFields(" \r\n\xE3\x80\x80").empty());
}

} // namespace
} // namespace vardolin
