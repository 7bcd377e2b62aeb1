// Real scans over the test network: sweeps and port scans find exactly the
// live hosts and open ports, silent hosts and absent addresses give no line,
// and the unprivileged echo path works or says why it cannot.
#include "scanrun.h"
#include "testnet.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vardolin::scan {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using testnet::TestNet;
using Texts = std::vector<std::string>;

class TestNetScan : public ::testing::Test {
protected:
    // Host 3 listens but is silent; the address after host 4 has no host.
    static void SetUpTestSuite() {
        const std::string reason = TestNet::unavailableReason();
        if (!reason.empty()) {
            skipReason_ = new std::string(reason);
            return;
        }
        net_ = new TestNet({{true, {22, 80}},
                            {true, {443, 3306, 8080}},
                            {true, {}},
                            {false, {80}},
                            {true, {1080, 21}}});
    }
    static void TearDownTestSuite() {
        delete net_;
        net_ = nullptr;
    }
    void SetUp() override {
        if (skipReason_)
            GTEST_SKIP() << *skipReason_;
    }

    static ScanPlan planned(std::string_view first, std::string_view last, std::string_view mode,
                            std::string_view ports = "") {
        auto result = planScan(first, last, mode, ports);
        if (!std::holds_alternative<ScanPlan>(result))
            throw std::runtime_error(std::get<PlanError>(result).message);
        return std::get<ScanPlan>(result);
    }

    static ScanOutcome scanInNet(const ScanPlan& plan, const EngineOptions& options = {}) {
        ScanOutcome outcome;
        net_->inScanner([&] { outcome = scanWith(plan, options); });
        return outcome;
    }

    static Texts sortedTexts(Texts texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    static void expectLiveHosts(const ScanOutcome& outcome) {
        const Texts lines = outcome.sorted();
        const Texts live{TestNet::address(0), TestNet::address(1), TestNet::address(2),
                         TestNet::address(4)};
        ASSERT_EQ(lines.size(), live.size()) << (lines.empty() ? "no line" : lines[0]);
        for (std::size_t k = 0; k < live.size(); ++k)
            EXPECT_TRUE(isPingLine(lines[k], live[k])) << lines[k];
    }

    static inline TestNet* net_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};

TEST_F(TestNetScan, PingSweepFindsExactlyTheLiveHosts) {
    const auto outcome = scanInNet(planned(TestNet::address(0), TestNet::address(5), kModePing));
    expectLiveHosts(outcome);
    // Silent addresses end a second after their third echo; nothing waits longer.
    EXPECT_LT(outcome.took, 3600ms);
}

TEST_F(TestNetScan, CommonPortsScanFindsExactlyTheOpenPorts) {
    const auto outcome =
        scanInNet(planned(TestNet::address(0), TestNet::address(5), kModeCommonPorts));
    auto open = [](std::size_t host, const char* port) {
        return TestNet::address(host) + ":" + port + "  is open.";
    };
    EXPECT_EQ(outcome.sorted(),
              sortedTexts({open(0, "22"), open(0, "80"), open(1, "443"), open(1, "3306"),
                           open(1, "8080"), open(4, "21"), open(4, "1080")}));
    // Probes of silent hosts time out after one second.
    EXPECT_LT(outcome.took, 1600ms);
}

TEST_F(TestNetScan, Ipv6HostsAnswerEchoesAndConnections) {
    const auto ping = scanInNet(planned(TestNet::address6(0), "", kModePing));
    ASSERT_EQ(ping.lines.size(), 1u);
    EXPECT_TRUE(isPingLine(ping.lines[0], TestNet::address6(0))) << ping.lines[0];
    EXPECT_TRUE(scanInNet(planned(TestNet::address6(3), "", kModePing)).lines.empty());

    const auto ports = scanInNet(planned(TestNet::address6(0), "", kModeCustomPorts, "21-23,80"));
    EXPECT_EQ(ports.sorted(), sortedTexts({TestNet::address6(0) + ":22  is open.",
                                           TestNet::address6(0) + ":80  is open."}));
}

TEST_F(TestNetScan, UnprivilegedSweepUsesDatagramSocketsWhereAllowed) {
    EngineOptions options;
    options.allowRawPing = false;
    net_->scannerSysctl("net/ipv4/ping_group_range", "0 2147483647");
    expectLiveHosts(
        scanInNet(planned(TestNet::address(0), TestNet::address(5), kModePing), options));
}

TEST_F(TestNetScan, SweepWithoutAnyEchoFacilitySaysSoOnce) {
    EngineOptions options;
    options.allowRawPing = false;
    net_->scannerSysctl("net/ipv4/ping_group_range", "1 0");
    const auto outcome =
        scanInNet(planned(TestNet::address(0), TestNet::address(5), kModePing), options);
    EXPECT_EQ(outcome.lines, Texts{std::string(kPingNeedsAdmin)});
}

TEST_F(TestNetScan, StopEndsASweepOfSilentHostsAtOnce) {
    std::stop_source stop;
    std::chrono::milliseconds took{};
    net_->inScanner([&] {
        std::thread stopper([&] {
            std::this_thread::sleep_for(300ms);
            stop.request_stop();
        });
        const auto begin = std::chrono::steady_clock::now();
        runScan(
            planned(TestNet::address(3), TestNet::address(6), kModePing), 500, [](std::string) {},
            stop.get_token());
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - begin);
        stopper.join();
    });
    EXPECT_LT(took, 800ms);
}

TEST_F(TestNetScan, FailedLookupNamesTheHostAndTheReason) {
    LookupResult result;
    // No name server is reachable from the test network.
    net_->inScanner([&] { result = resolveHost("nosuch.invalid"); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("lookup nosuch.invalid: ", 0), 0u) << result.error;
    EXPECT_GT(result.error.size(), std::string("lookup nosuch.invalid: ").size());
}

} // namespace
} // namespace vardolin::scan
