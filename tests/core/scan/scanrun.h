// Running a real scan in a test and collecting what it reports.
#pragma once

#include "core/scan/engine.h"
#include "core/scan/scan.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace vardolin::scan::testing {

struct ScanOutcome {
    std::vector<std::string> lines; // in arrival order
    std::chrono::milliseconds took{0};

    std::vector<std::string> sorted() const {
        auto copy = lines;
        std::sort(copy.begin(), copy.end());
        return copy;
    }
};

inline ScanOutcome scanWith(const ScanPlan& plan, const EngineOptions& options = {},
                            int limit = 500) {
    ScanOutcome outcome;
    std::mutex mutex;
    const auto begin = std::chrono::steady_clock::now();
    runScan(
        plan, limit,
        [&](std::string line) {
            std::lock_guard lock(mutex);
            outcome.lines.push_back(std::move(line));
        },
        {}, options);
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begin);
    return outcome;
}

inline ScanPlan plan(Mode mode, std::vector<std::string> ips, std::vector<std::string> ports = {}) {
    ScanPlan p;
    p.mode = mode;
    p.ips = std::move(ips);
    p.ports = std::move(ports);
    return p;
}

// True when the line is a ping line for `ip` with three echoes and `replies`.
inline bool isPingLine(const std::string& line, const std::string& ip, int replies = 3) {
    const std::string head = ip + ":发送:3个,回复:" + std::to_string(replies) + "个,平均延时:";
    return line.size() > head.size() + 1 && line.compare(0, head.size(), head) == 0 &&
           line.back() == '.';
}

} // namespace vardolin::scan::testing
