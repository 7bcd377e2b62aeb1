// The text of a duration, as the ping lines show round-trip times.
#pragma once

#include <cstdint>
#include <string>

namespace vardolin::scan {

// Below one second one unit: ns, µs (up to three decimals) or ms (up to six);
// from one second hours, minutes and seconds (up to nine decimals), hours and
// minutes only when reached: 87ns, 523.1µs, 1.5ms, 1.002s, 1m0.5s, 1h0m0s, 0s.
// Trailing zeros of the decimals are dropped.
std::string durationText(std::int64_t nanoseconds);

} // namespace vardolin::scan
