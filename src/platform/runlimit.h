// When a running command must be stopped: a stop request, or its time limit
// passed. Shared by the process runners of both systems.
#pragma once

#include "platform/process.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace vardolin::platform {

class RunLimit {
public:
    // Stop requests are looked at this often while a command runs.
    static constexpr std::chrono::milliseconds kPollInterval{20};

    RunLimit(const ProcessRequest& request, ProcessResult& result)
        : request_(request), result_(result),
          deadline_(std::chrono::steady_clock::now() + request.timeLimit) {}

    // True once the command must be stopped; the first time, says why in the
    // result. Stays true from then on.
    bool reached() {
        if (stopped_)
            return true;
        if (request_.stop.stop_requested()) {
            stopped_ = true;
            result_.error = "stopped";
        } else if (std::chrono::steady_clock::now() >= deadline_) {
            stopped_ = result_.timedOut = true;
            result_.error = "no end after " + std::to_string(request_.timeLimit.count()) + " ms";
        }
        return stopped_;
    }

    bool stopped() const { return stopped_; }

    // How long to wait before looking again: the poll interval, or less when
    // the limit comes sooner.
    std::chrono::milliseconds nextWait() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        return std::clamp(left, std::chrono::milliseconds(0), kPollInterval);
    }

private:
    const ProcessRequest& request_;
    ProcessResult& result_;
    std::chrono::steady_clock::time_point deadline_;
    bool stopped_ = false;
};

} // namespace vardolin::platform
