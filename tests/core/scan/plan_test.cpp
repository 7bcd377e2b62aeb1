#include "core/scan/scan.h"

#include <gtest/gtest.h>

namespace vardolin::scan {
namespace {

using Texts = std::vector<std::string>;
const std::string kPing(kModePing), kCommon(kModeCommonPorts), kCustom(kModeCustomPorts);

struct ErrorCase {
    const char* first;
    const char* last;
    std::string mode;
    const char* ports;
    const char* message;
    bool enablePortentry;
};

class PlanErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PlanErrorTest, StopsAtTheFirstFailingCheck) {
    const auto& c = GetParam();
    const auto result = planScan(c.first, c.last, c.mode, c.ports);
    ASSERT_TRUE(std::holds_alternative<PlanError>(result)) << c.first << " " << c.last;
    EXPECT_EQ(std::get<PlanError>(result).message, c.message);
    EXPECT_EQ(std::get<PlanError>(result).enablePortentry, c.enablePortentry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanErrorTest,
    ::testing::Values(
        ErrorCase{"", "x", "", "", "请选择扫描方式", false},
        ErrorCase{"1.1.1.1", "", "ping", "", "请选择扫描方式", false},
        ErrorCase{"", "", kPing, "", "开始IP输入错误", false},
        ErrorCase{"", "", kCustom, "", "开始IP输入错误", false},
        ErrorCase{"192.168.1.1", "192.168.1.256", kCustom, "", "结束IP输入错误", false},
        ErrorCase{"192.168.1.20", "192.168.1.3", kCustom, "80", "开始IP大于结束IP", false},
        ErrorCase{"192.168.1.1", "", kCustom, "", "请输入扫描端口", true},
        ErrorCase{"192.168.1.1", "", kCustom, "a-b",
                  "端口输入错误:parsing \"a\": invalid syntax,parsing \"b\": invalid syntax", true},
        ErrorCase{"10.0.0.0", "10.1.0.0", kPing, "", "扫描地址过多:最多65536个", false},
        ErrorCase{"0.0.0.0", "255.255.255.255", kCustom, "x", "扫描地址过多:最多65536个", false},
        ErrorCase{"10.0.0.1", "", kCustom, "1-70000", "端口数量过多:最多65536个", true}));

struct PlanCase {
    const char* first;
    const char* last;
    std::string mode;
    const char* ports;
    Mode planned;
    Texts ips;
    Texts portList;
};

class PlanListTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanListTest, ListsAddressesAndPorts) {
    const auto& c = GetParam();
    const auto result = planScan(c.first, c.last, c.mode, c.ports);
    ASSERT_TRUE(std::holds_alternative<ScanPlan>(result)) << std::get<PlanError>(result).message;
    const auto& plan = std::get<ScanPlan>(result);
    EXPECT_EQ(plan.mode, c.planned);
    EXPECT_EQ(plan.ips, c.ips);
    EXPECT_EQ(plan.ports, c.portList);
}

const Texts kCommonPorts{"21",   "22",   "23",   "80",   "443", "1433",
                         "1080", "1521", "3306", "3389", "8080"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanListTest,
    ::testing::Values(
        PlanCase{"192.168.1.9",
                 "192.168.1.10",
                 kPing,
                 "",
                 Mode::Ping,
                 {"192.168.1.9", "192.168.1.10"},
                 {}},
        PlanCase{"192.168.001.001", "", kPing, "", Mode::Ping, {"192.168.001.001"}, {}},
        PlanCase{
            "192.168.001.001", "192.168.001.001", kPing, "", Mode::Ping, {"192.168.001.001"}, {}},
        PlanCase{"192.168.1.1", "192.168.001.001", kPing, "", Mode::Ping, {"192.168.1.1"}, {}},
        PlanCase{"::1", "", kPing, "", Mode::Ping, {"::1"}, {}},
        // The port text of the ping mode is not looked at.
        PlanCase{"10.0.0.1", "", kPing, "x", Mode::Ping, {"10.0.0.1"}, {}},
        PlanCase{"10.0.0.1",
                 "10.0.0.3",
                 kCommon,
                 "x",
                 Mode::CommonPorts,
                 {"10.0.0.1", "10.0.0.2", "10.0.0.3"},
                 kCommonPorts},
        PlanCase{"10.0.0.1", "", kCustom, "5-1", Mode::CustomPorts, {"10.0.0.1"}, {}},
        PlanCase{"10.0.0.1",
                 "",
                 kCustom,
                 "8080,22-23,080",
                 Mode::CustomPorts,
                 {"10.0.0.1"},
                 {"8080", "22", "23", "080"}}));

TEST(PlanBoundTest, AcceptsExactlyTheLargestRange) {
    const auto result = planScan("10.0.0.0", "10.0.255.255", kPing, "");
    ASSERT_TRUE(std::holds_alternative<ScanPlan>(result));
    EXPECT_EQ(std::get<ScanPlan>(result).ips.size(), 65536u);
    EXPECT_EQ(std::get<ScanPlan>(result).ips.back(), "10.0.255.255");
}

} // namespace
} // namespace vardolin::scan
