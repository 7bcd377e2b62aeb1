#include "platform/adapters.h"

#include <gtest/gtest.h>
#include <set>

namespace vardolin::platform {
namespace {

TEST(PrefixMask, LeadingOnes) {
    using M = std::array<std::uint8_t, 16>;
    EXPECT_EQ(prefixMask(24, 4), (M{255, 255, 255, 0}));
    EXPECT_EQ(prefixMask(20, 4), (M{255, 255, 240, 0}));
    EXPECT_EQ(prefixMask(0, 4), M{});
    EXPECT_EQ(prefixMask(32, 4), (M{255, 255, 255, 255}));
    EXPECT_EQ(prefixMask(64, 16), (M{255, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(prefixMask(128, 16),
              (M{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
}

TEST(ListInterfaces, TheMachinesInterfaces) {
    std::string error;
    const auto list = listInterfaces(error);
    ASSERT_TRUE(list) << error;
    ASSERT_FALSE(list->empty());
    std::set<std::int64_t> indexes;
    for (const auto& i : *list) {
        EXPECT_GT(i.index, 0) << i.name;
        EXPECT_FALSE(i.name.empty());
        EXPECT_TRUE(indexes.insert(i.index).second) << "index listed twice: " << i.index;
        for (const auto& a : i.addresses)
            EXPECT_TRUE(a.mask) << i.name;
    }
#ifdef __linux__
    // The loopback interface with 127.0.0.1/8.
    bool loopback = false;
    for (const auto& i : *list) {
        if (!i.loopback)
            continue;
        for (const auto& a : i.addresses)
            loopback = loopback || (!a.v6 && a.address[0] == 127 && a.address[3] == 1 &&
                                    a.mask == prefixMask(8, 4));
    }
    EXPECT_TRUE(loopback);
#endif
}

} // namespace
} // namespace vardolin::platform
