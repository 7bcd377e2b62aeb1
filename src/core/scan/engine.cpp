#include "core/scan/engine.h"

#include "core/shell/pause.h"
#include "platform/netprobe.h"

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vardolin::scan {
namespace {

// Open probes cost memory as well as descriptors; beyond this many a larger
// budget buys little.
constexpr std::size_t kMaxOpenProbes = 32768;

class Scan {
public:
    Scan(const ScanPlan& plan, const std::function<void(std::string)>& onLine,
         const EngineOptions& options)
        : plan_(plan), onLine_(onLine), options_(options),
          random_(std::random_device{}()), context_{io_, random_, options.allowRawPing},
          work_(io_.get_executor()) {
        capacity_ = options.maxOpen ? options.maxOpen
                                    : std::min(platform::scanSocketBudget(), kMaxOpenProbes);
        capacity_ = std::max<std::size_t>(capacity_, 1);
    }

    std::size_t probeCount() const {
        return plan_.mode == Mode::Ping ? plan_.ips.size() : plan_.ips.size() * plan_.ports.size();
    }

    void run(int limit, std::stop_token stop) {
        const std::size_t total = probeCount();
        if (total == 0)
            return;
        std::thread worker([this] { io_.run(); });
        StartPacer pacer(limit, options_.pause ? options_.pause : PauseFor(sleepFor));
        for (std::size_t index = 0; index < total && !stop.stop_requested(); ++index) {
            if (!pacer.beforeStart(stop) || !takeSlot(stop))
                break;
            const ProbeTarget target = targetOf(index);
            if (options_.onStart)
                options_.onStart(target);
            asio::post(io_, [this, target] { launch(target); });
        }
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, stop, [this] { return open_ == 0; });
        }
        if (stop.stop_requested()) {
            asio::post(io_, [this] { cancelAll(); });
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return open_ == 0; });
        }
        io_.stop();
        worker.join();
    }

private:
    ProbeTarget targetOf(std::size_t index) const {
        ProbeTarget target;
        target.index = index;
        if (plan_.mode == Mode::Ping) {
            target.ip = &plan_.ips[index];
        } else {
            target.ip = &plan_.ips[index / plan_.ports.size()];
            target.port = &plan_.ports[index % plan_.ports.size()];
        }
        return target;
    }

    // Waits for room among the open probes; false when stopped meanwhile.
    bool takeSlot(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [this] { return open_ < capacity_; }))
            return false;
        ++open_;
        return true;
    }

    void releaseSlot() {
        {
            std::lock_guard lock(mutex_);
            --open_;
        }
        changed_.notify_all();
    }

    // On the engine's thread from here on.
    void launch(const ProbeTarget& target) {
        if (cancelled_) {
            releaseSlot();
            return;
        }
        const std::size_t index = target.index;
        live_.emplace(index, nullptr);
        ProbeFinish finish = [this, index](ProbeResult result) {
            live_.erase(index);
            deliver(std::move(result));
            releaseSlot();
        };
        std::shared_ptr<Probe> probe;
        if (options_.launch)
            probe = options_.launch(context_, target, std::move(finish));
        else if (target.port)
            probe = startPortscan(context_, *target.ip, *target.port, std::move(finish));
        else
            probe = startPinger(context_, *target.ip, std::move(finish));
        // A probe may have finished while it started.
        if (auto found = live_.find(index); found != live_.end())
            found->second = std::move(probe);
    }

    void deliver(ProbeResult result) {
        if (result.noEchoFacility && !reportedNoEcho_) {
            reportedNoEcho_ = true;
            onLine_(std::string(kPingNeedsAdmin));
        }
        if (!result.line.empty())
            onLine_(std::move(result.line));
    }

    void cancelAll() {
        cancelled_ = true;
        auto live = std::move(live_);
        live_.clear();
        for (auto& [index, probe] : live) {
            if (probe)
                probe->cancel();
            releaseSlot();
        }
    }

    const ScanPlan& plan_;
    const std::function<void(std::string)>& onLine_;
    const EngineOptions& options_;
    asio::io_context io_{1};
    std::mt19937_64 random_;
    ProbeContext context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::size_t capacity_ = 1;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::size_t open_ = 0; // slots taken: probes started and not yet ended

    // The engine thread's own state.
    std::unordered_map<std::size_t, std::shared_ptr<Probe>> live_;
    bool cancelled_ = false;
    bool reportedNoEcho_ = false;
};

} // namespace

void runScan(const ScanPlan& plan, int limit, const std::function<void(std::string)>& onLine,
             std::stop_token stop, const EngineOptions& options) {
    Scan scan(plan, onLine, options);
    scan.run(limit, stop);
}

void runScan(const ScanPlan& plan, int limit, const std::function<void(std::string)>& onLine,
             std::stop_token stop) {
    runScan(plan, limit, onLine, stop, EngineOptions{});
}

} // namespace vardolin::scan
