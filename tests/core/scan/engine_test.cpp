// The engine's starter with stand-in probes: pacing, order, the cap on open
// probes, delivery of lines and stopping.
#include "core/scan/engine.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace vardolin::scan {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

ScanPlan pingPlan(std::size_t addresses) {
    ScanPlan plan;
    plan.mode = Mode::Ping;
    for (std::size_t k = 0; k < addresses; ++k)
        plan.ips.push_back("10.0." + std::to_string(k / 256) + "." + std::to_string(k % 256));
    return plan;
}

// A probe that ends after `delay` with its result, or never when cancelled.
class StandIn final : public Probe, public std::enable_shared_from_this<StandIn> {
public:
    StandIn(ProbeContext& context, ProbeResult result, ProbeFinish finish)
        : timer_(context.io), result_(std::move(result)), finish_(std::move(finish)) {}
    void start(std::chrono::milliseconds delay) {
        timer_.expires_after(delay);
        timer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            if (!ec && self->finish_)
                std::exchange(self->finish_, nullptr)(self->result_);
        });
    }
    void cancel() override {
        cancelled.fetch_add(1);
        finish_ = nullptr;
        timer_.cancel();
    }
    static inline std::atomic<int> cancelled{0};

private:
    asio::steady_timer timer_;
    ProbeResult result_;
    ProbeFinish finish_;
};

ProbeLauncher standIns(std::chrono::milliseconds delay,
                       std::function<ProbeResult(const ProbeTarget&)> result = {}) {
    return [delay, result](ProbeContext& context, const ProbeTarget& target, ProbeFinish finish) {
        auto probe = std::make_shared<StandIn>(context, result ? result(target) : ProbeResult{},
                                               std::move(finish));
        probe->start(delay);
        return probe;
    };
}

// The pacing against a clock that only the pauses move.
struct FakeClock {
    std::chrono::nanoseconds now{0};
    int pauses = 0;
    std::vector<std::chrono::nanoseconds> starts;
};

FakeClock runPaced(std::size_t addresses, int limit) {
    FakeClock clock;
    EngineOptions options;
    options.pause = [&clock](std::stop_token, std::chrono::steady_clock::duration d) {
        ++clock.pauses;
        clock.now += d;
        return true;
    };
    options.onStart = [&clock](const ProbeTarget&) { clock.starts.push_back(clock.now); };
    options.launch = standIns(0ms);
    runScan(
        pingPlan(addresses), limit, [](std::string) {}, {}, options);
    return clock;
}

TEST(EnginePacingTest, StartsGroupsOfTheLimitOneSecondApart) {
    const FakeClock clock = runPaced(250, 100);
    ASSERT_EQ(clock.starts.size(), 250u);
    for (std::size_t k = 0; k < 250; ++k)
        EXPECT_EQ(clock.starts[k], std::chrono::seconds(k / 100)) << "start " << k;
    EXPECT_EQ(clock.pauses, 2);
}

TEST(EnginePacingTest, NoPauseAfterTheLastGroup) {
    EXPECT_EQ(runPaced(200, 100).pauses, 1);
    EXPECT_EQ(runPaced(100, 100).pauses, 0);
    EXPECT_EQ(runPaced(101, 100).pauses, 1);
}

TEST(EnginePacingTest, LimitFiveHundredNeverPauses) {
    const FakeClock clock = runPaced(2000, 500);
    EXPECT_EQ(clock.pauses, 0);
    EXPECT_EQ(clock.starts.size(), 2000u);
}

TEST(EngineOrderTest, PortModesStartEveryPortOfAnAddressBeforeTheNext) {
    ScanPlan plan;
    plan.mode = Mode::CommonPorts;
    plan.ips = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
    plan.ports = {"21", "22", "23", "80", "443", "1433", "1080", "1521", "3306", "3389", "8080"};
    Texts started;
    EngineOptions options;
    options.onStart = [&](const ProbeTarget& t) { started.push_back(*t.ip + ":" + *t.port); };
    options.launch = standIns(0ms);
    runScan(
        plan, 500, [](std::string) {}, {}, options);
    ASSERT_EQ(started.size(), 33u);
    for (std::size_t k = 0; k < 33; ++k)
        EXPECT_EQ(started[k], plan.ips[k / 11] + ":" + plan.ports[k % 11]);
}

TEST(EngineOrderTest, EmptyPortListStartsNothing) {
    ScanPlan plan;
    plan.mode = Mode::CustomPorts;
    plan.ips = {"10.0.0.1"};
    int starts = 0;
    EngineOptions options;
    options.onStart = [&](const ProbeTarget&) { ++starts; };
    options.launch = standIns(0ms);
    runScan(
        plan, 500, [](std::string) {}, {}, options);
    EXPECT_EQ(starts, 0);
}

TEST(EngineCapTest, HoldsAtMostTheCapOpenAndDeliversEveryLine) {
    std::atomic<int> open{0}, most{0};
    std::mutex linesMutex;
    Texts lines;
    EngineOptions options;
    options.maxOpen = 3;
    options.launch = [&](ProbeContext& context, const ProbeTarget& target, ProbeFinish finish) {
        const int now = ++open;
        most = std::max(most.load(), now);
        auto wrapped = [&open, finish = std::move(finish)](ProbeResult r) {
            --open;
            finish(std::move(r));
        };
        auto probe =
            std::make_shared<StandIn>(context, ProbeResult{*target.ip, false}, std::move(wrapped));
        probe->start(5ms);
        return probe;
    };
    const ScanPlan plan = pingPlan(40);
    runScan(
        plan, 500,
        [&](std::string line) {
            std::lock_guard lock(linesMutex);
            lines.push_back(std::move(line));
        },
        {}, options);
    EXPECT_LE(most.load(), 3);
    EXPECT_EQ(open.load(), 0);
    // Every line arrived before the return; with room for three at a time
    // they come in start order.
    EXPECT_EQ(lines, plan.ips);
}

TEST(EngineLinesTest, ReportsMissingEchoFacilityOncePerScan) {
    EngineOptions options;
    options.launch = standIns(0ms, [](const ProbeTarget& t) {
        ProbeResult r;
        r.noEchoFacility = true;
        if (*t.ip == "10.0.0.7")
            r.line = "seven";
        return r;
    });
    for (int scan = 0; scan < 2; ++scan) {
        Texts lines;
        runScan(
            pingPlan(20), 500, [&](std::string line) { lines.push_back(line); }, {}, options);
        EXPECT_EQ(lines, (Texts{std::string(kPingNeedsAdmin), "seven"}));
    }
}

TEST(EngineStopTest, StopEndsAScanOfProbesThatWouldRunLong) {
    StandIn::cancelled = 0;
    EngineOptions options;
    options.maxOpen = 10;
    options.launch = standIns(std::chrono::milliseconds(60'000));
    std::stop_source stop;
    std::atomic<int> starts{0};
    options.onStart = [&](const ProbeTarget&) { ++starts; };
    std::thread stopper([&] {
        while (starts < 10)
            std::this_thread::sleep_for(1ms);
        stop.request_stop();
    });
    const auto begin = std::chrono::steady_clock::now();
    runScan(
        pingPlan(100), 500, [](std::string) {}, stop.get_token(), options);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    EXPECT_EQ(starts.load(), 10);
    EXPECT_EQ(StandIn::cancelled.load(), 10);
}

TEST(EngineStopTest, StopDuringARatePauseEndsAtOnce) {
    EngineOptions options;
    options.launch = standIns(0ms);
    std::stop_source stop;
    int starts = 0;
    options.onStart = [&](const ProbeTarget&) {
        if (++starts == 100)
            stop.request_stop();
    };
    const auto begin = std::chrono::steady_clock::now();
    runScan(
        pingPlan(250), 100, [](std::string) {}, stop.get_token(), options);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 900ms);
    EXPECT_EQ(starts, 100);
}

} // namespace
} // namespace vardolin::scan
