#include "core/scan/duration.h"

#include <algorithm>

namespace vardolin::scan {
namespace {

// `value` as a decimal number with `decimals` places of its last digits after
// the point, trailing zeros (and a bare point) dropped.
std::string withDecimals(std::uint64_t value, int decimals) {
    std::string fraction;
    for (int k = 0; k < decimals; ++k) {
        fraction.push_back(static_cast<char>('0' + value % 10));
        value /= 10;
    }
    std::reverse(fraction.begin(), fraction.end());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = std::to_string(value);
    if (!fraction.empty())
        out += '.' + fraction;
    return out;
}

} // namespace

std::string durationText(std::int64_t nanoseconds) {
    constexpr std::uint64_t kMicro = 1000, kMilli = 1000 * kMicro, kSecond = 1000 * kMilli;
    const bool negative = nanoseconds < 0;
    // The magnitude, also for the most negative value.
    const std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(nanoseconds)
                                     : static_cast<std::uint64_t>(nanoseconds);
    std::string out;
    if (u == 0)
        return "0s";
    if (u < kMicro) {
        out = std::to_string(u) + "ns";
    } else if (u < kMilli) {
        out = withDecimals(u, 3) + "\u00b5s";
    } else if (u < kSecond) {
        out = withDecimals(u, 6) + "ms";
    } else {
        const std::uint64_t totalSeconds = u / kSecond;
        const std::uint64_t seconds = totalSeconds % 60;
        out = withDecimals(seconds * kSecond + u % kSecond, 9) + "s";
        const std::uint64_t totalMinutes = totalSeconds / 60;
        if (totalMinutes > 0) {
            out = std::to_string(totalMinutes % 60) + "m" + out;
            const std::uint64_t hours = totalMinutes / 60;
            if (hours > 0)
                out = std::to_string(hours) + "h" + out;
        }
    }
    return negative ? "-" + out : out;
}

} // namespace vardolin::scan
