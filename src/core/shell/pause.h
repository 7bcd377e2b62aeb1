// Interruptible waits for long handler steps.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vardolin {

// Waits `duration`, or less when a stop is requested. True when the whole
// duration passed.
inline bool sleepFor(std::stop_token stop, std::chrono::steady_clock::duration duration) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    return !cv.wait_for(lock, stop, duration, [] { return false; });
}

// A pause as handlers take it; tests pass one that returns at once.
using PauseFunction = bool (*)(std::stop_token, std::chrono::steady_clock::duration);

} // namespace vardolin
