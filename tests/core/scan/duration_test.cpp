#include "core/scan/duration.h"

#include <gtest/gtest.h>

namespace vardolin::scan {
namespace {

struct DurationCase {
    std::int64_t nanoseconds;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, PicksTheUnitAndDropsTrailingZeros) {
    EXPECT_EQ(durationText(GetParam().nanoseconds), GetParam().text) << GetParam().nanoseconds;
}

constexpr std::int64_t kMs = 1'000'000, kS = 1'000'000'000;

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationTextTest,
    ::testing::Values(DurationCase{87, "87ns"}, DurationCase{523'100, "523.1\u00b5s"},
                      DurationCase{1'500'000, "1.5ms"}, DurationCase{12'345'600, "12.3456ms"},
                      DurationCase{1'002 * kMs, "1.002s"},
                      DurationCase{60 * kS + 500 * kMs, "1m0.5s"},
                      DurationCase{3600 * kS, "1h0m0s"}, DurationCase{0, "0s"},
                      DurationCase{999, "999ns"}, DurationCase{1'000, "1\u00b5s"},
                      DurationCase{1'234'567, "1.234567ms"},
                      DurationCase{999'999'999, "999.999999ms"}, DurationCase{kS, "1s"},
                      DurationCase{kS + 1, "1.000000001s"}, DurationCase{-1'500'000, "-1.5ms"},
                      DurationCase{INT64_MAX, "2562047h47m16.854775807s"},
                      DurationCase{INT64_MIN, "-2562047h47m16.854775808s"}));

} // namespace
} // namespace vardolin::scan
