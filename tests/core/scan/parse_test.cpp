#include "core/scan/parse.h"

#include <gtest/gtest.h>

namespace vardolin::scan {
namespace {

using Texts = std::vector<std::string>;

struct Ip2longCase {
    const char* text;
    std::uint32_t number;
};

class Ip2longTest : public ::testing::TestWithParam<Ip2longCase> {};

TEST_P(Ip2longTest, ReadsTheFourBytesMostSignificantFirst) {
    EXPECT_EQ(Ip2long(GetParam().text), GetParam().number) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Ip2longTest,
                         ::testing::Values(Ip2longCase{"192.168.1.1", 3232235777u},
                                           Ip2longCase{"010.0.0.001", 167772161u},
                                           Ip2longCase{"255.255.255.255", 4294967295u},
                                           Ip2longCase{"0.0.0.0", 0}, Ip2longCase{"nonsense", 0},
                                           Ip2longCase{"::1", 0}, Ip2longCase{"", 0},
                                           Ip2longCase{"::ffff:10.0.0.1", 167772161u},
                                           Ip2longCase{"::ffff:a00:1", 167772161u},
                                           Ip2longCase{"::10.0.0.1", 0},
                                           Ip2longCase{"1.2.3.4 ", 0}));

TEST(Backtoip4Test, WritesTheLow32Bits) {
    EXPECT_EQ(Backtoip4(3232235777), "192.168.1.1");
    EXPECT_EQ(Backtoip4(0), "0.0.0.0");
    EXPECT_EQ(Backtoip4(4294967295), "255.255.255.255");
    EXPECT_EQ(Backtoip4((std::int64_t{7} << 32) + 167772161), "10.0.0.1");
    EXPECT_EQ(Backtoip4(-1), "255.255.255.255");
}

struct TableCase {
    const char* start;
    const char* end;
    Texts table;
};

class MakeIpTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(MakeIpTableTest, ListsTheRangeInAscendingOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeIpTable(c.start, c.end), c.table) << c.start << " - " << c.end;
    EXPECT_EQ(ipTableSize(c.start, c.end), c.table.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeIpTableTest,
    ::testing::Values(
        TableCase{"192.168.1.9", "192.168.1.10", {"192.168.1.9", "192.168.1.10"}},
        TableCase{"10.0.0.5", "10.0.0.3", {}}, TableCase{"10.0.0.5", "10.0.0.5", {"10.0.0.5"}},
        TableCase{"127.255.255.254",
                  "128.0.0.1",
                  {"127.255.255.254", "127.255.255.255", "128.0.0.0", "128.0.0.1"}},
        TableCase{"255.255.255.254", "255.255.255.255", {"255.255.255.254", "255.255.255.255"}},
        TableCase{"192.168.001.001", "192.168.1.2", {"192.168.1.1", "192.168.1.2"}},
        TableCase{"::1", "::2", {"0.0.0.0"}},
        TableCase{"0.0.0.0", "0.0.0.1", {"0.0.0.0", "0.0.0.1"}}));

TEST(IpTableSizeTest, CountsTheWholeAddressSpaceWithoutListingIt) {
    EXPECT_EQ(ipTableSize("0.0.0.0", "255.255.255.255"), std::uint64_t{1} << 32);
}

struct PortsCase {
    const char* text;
    Texts ports;       // the list, when it parses
    const char* error; // the message, when it fails
};

class MakeportslistTest : public ::testing::TestWithParam<PortsCase> {};

TEST_P(MakeportslistTest, ListsPortsOrReportsTheFirstBadToken) {
    const auto& c = GetParam();
    const auto result = Makeportslist(c.text);
    if (c.error) {
        ASSERT_TRUE(std::holds_alternative<PortListFailure>(result)) << c.text;
        EXPECT_EQ(std::get<PortListFailure>(result).message, c.error);
    } else {
        ASSERT_TRUE(std::holds_alternative<Texts>(result))
            << c.text << ": " << std::get<PortListFailure>(result).message;
        EXPECT_EQ(std::get<Texts>(result), c.ports);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeportslistTest,
    ::testing::Values(
        PortsCase{"1-3,2,080,80", {"1", "2", "3", "080", "80"}, nullptr},
        PortsCase{"5-1", {}, nullptr}, PortsCase{"5-1,7", {"7"}, nullptr},
        PortsCase{"1-2-3", {"1", "2"}, nullptr}, PortsCase{"+80", {"+80"}, nullptr},
        PortsCase{"0,70000", {"0", "70000"}, nullptr},
        PortsCase{"+1-+3,003-4", {"1", "2", "3", "4"}, nullptr},
        PortsCase{"80,80,80", {"80"}, nullptr},
        PortsCase{"21,22,23,80,443,1433,1080,1521,3306,3389,8080",
                  {"21", "22", "23", "80", "443", "1433", "1080", "1521", "3306", "3389", "8080"},
                  nullptr},
        PortsCase{"9223372036854775806-9223372036854775807",
                  {"9223372036854775806", "9223372036854775807"},
                  nullptr},
        PortsCase{"80,", {}, "端口输入错误:parsing \"\": invalid syntax"},
        PortsCase{"", {}, "端口输入错误:parsing \"\": invalid syntax"},
        PortsCase{"21, 22", {}, "端口输入错误:parsing \" 22\": invalid syntax"},
        PortsCase{"+", {}, "端口输入错误:parsing \"+\": invalid syntax"},
        PortsCase{"1-3,x,y", {}, "端口输入错误:parsing \"x\": invalid syntax"},
        PortsCase{"a-5", {}, "端口输入错误:parsing \"a\": invalid syntax,"},
        PortsCase{"5-a", {}, "端口输入错误:,parsing \"a\": invalid syntax"},
        PortsCase{
            "a-b", {}, "端口输入错误:parsing \"a\": invalid syntax,parsing \"b\": invalid syntax"},
        PortsCase{"-5", {}, "端口输入错误:parsing \"\": invalid syntax,"},
        PortsCase{"1-", {}, "端口输入错误:,parsing \"\": invalid syntax"},
        PortsCase{"9223372036854775808",
                  {},
                  "端口输入错误:parsing \"9223372036854775808\": value out of range"},
        PortsCase{"99999999999999999999x",
                  {},
                  "端口输入错误:parsing \"99999999999999999999x\": invalid syntax"},
        // The bounds: a range is measured before it is listed.
        PortsCase{"0-65536", {}, "端口数量过多:最多65536个"},
        PortsCase{"1-9223372036854775807", {}, "端口数量过多:最多65536个"},
        PortsCase{"0-65535,x", {}, "端口输入错误:parsing \"x\": invalid syntax"},
        PortsCase{"1-65535,080,081", {}, "端口数量过多:最多65536个"}));

TEST(MakeportslistTest, ListsUpToTheBoundCountingEachTextOnce) {
    struct Case {
        const char* text;
        const char* first;
        const char* last;
    };
    for (const Case& c :
         {Case{"0-65535", "0", "65535"}, Case{"0-65535,0-65535,65535", "0", "65535"},
          Case{"1-65535,080", "1", "080"}}) {
        const auto result = Makeportslist(c.text);
        ASSERT_TRUE(std::holds_alternative<Texts>(result)) << c.text;
        const auto& ports = std::get<Texts>(result);
        ASSERT_EQ(ports.size(), 65536u) << c.text;
        EXPECT_EQ(ports.front(), c.first);
        EXPECT_EQ(ports.back(), c.last);
    }
}

TEST(ArrayuniqueTest, KeepsFirstOccurrencesInOrder) {
    EXPECT_EQ(arrayunique({"80", "21", "80", "080", "21", "22"}), (Texts{"80", "21", "080", "22"}));
    EXPECT_EQ(arrayunique({}), Texts{});
}

} // namespace
} // namespace vardolin::scan
