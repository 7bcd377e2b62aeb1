// The rate limit of a scan's probe starts.
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

namespace vardolin::scan {

// A limit at or above this value means no limit.
inline constexpr int kNoLimit = 500;

using PauseFor = std::function<bool(std::stop_token, std::chrono::steady_clock::duration)>;

// At most `limit` starts, then a one-second pause before each further group;
// no pause after the last start. One counter serves the whole scan.
class StartPacer {
public:
    StartPacer(int limit, PauseFor pause)
        : limit_(limit < 1 ? 1 : limit), pause_(std::move(pause)) {}

    // Called before each start; false when a stop came during the pause.
    bool beforeStart(std::stop_token stop) {
        if (limit_ >= kNoLimit)
            return true;
        if (started_ == limit_) {
            if (!pause_(stop, std::chrono::seconds(1)))
                return false;
            started_ = 0;
        }
        ++started_;
        return true;
    }

private:
    int limit_;
    PauseFor pause_;
    int started_ = 0;
};

} // namespace vardolin::scan
