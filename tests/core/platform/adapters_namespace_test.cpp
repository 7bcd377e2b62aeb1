// The Windows adapter query against interfaces that a test has set up: the
// Wine run starts this test inside a network namespace of its own (see
// tests/windows/adapters-in-netns), where the listing holds exactly the
// interfaces made there. Outside such a run it skips.
#ifdef _WIN32
#include "platform/adapters.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace vardolin::platform {
namespace {

constexpr const char* kIndexesVariable = "VARDOLIN_NETNS_INDEXES";

// "lo=1 vd-a=5 ..." as the namespace's own tools number the interfaces.
std::map<std::string, std::int64_t> expectedIndexes(const std::string& text) {
    std::map<std::string, std::int64_t> indexes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        const auto eq = pair.find('=');
        if (eq != std::string::npos)
            indexes[pair.substr(0, eq)] = std::stoll(pair.substr(eq + 1));
    }
    return indexes;
}

std::string textOf(const InterfaceAddress& a) {
    std::ostringstream out;
    unsigned prefix = 0;
    for (unsigned i = 0; i < (a.v6 ? 16u : 4u); ++i)
        for (unsigned bit = 0; bit < 8; ++bit)
            prefix += a.mask && ((*a.mask)[i] >> bit & 1);
    if (a.v6) {
        out << std::hex;
        for (unsigned i = 0; i < 16; i += 2)
            out << (i ? ":" : "") << (a.address[i] << 8 | a.address[i + 1]);
        out << std::dec;
    } else {
        out << +a.address[0] << '.' << +a.address[1] << '.' << +a.address[2] << '.'
            << +a.address[3];
    }
    out << '/' << prefix;
    return out.str();
}

TEST(AdaptersInNamespace, ListsTheInterfacesAsSet) {
    const char* indexText = std::getenv(kIndexesVariable);
    if (!indexText)
        GTEST_SKIP() << "runs inside the network namespace that the adapters-in-netns test makes";
    const auto indexes = expectedIndexes(indexText);
    ASSERT_EQ(indexes.size(), 7u) << indexText;

    std::string error;
    const auto list = listInterfaces(error);
    ASSERT_TRUE(list) << error;

    struct Seen {
        std::int64_t index;
        bool up;
        bool loopback;
        std::set<std::string> addresses;
    };
    std::map<std::string, Seen> seen;
    for (const auto& i : *list) {
        Seen& s = seen[i.name];
        s = {i.index, i.up, i.loopback, {}};
        for (const auto& a : i.addresses)
            s.addresses.insert(textOf(a));
    }
    ASSERT_EQ(seen.size(), 7u) << "the namespace has lo and three veth pairs";
    // The index of each, as the namespace's own tools number them: Wine gives
    // every IPv6 index as 0, and the IPv6-only interface vd-c keeps its own.
    for (const auto& [name, index] : indexes) {
        ASSERT_EQ(seen.count(name), 1u) << name;
        EXPECT_EQ(seen[name].index, index) << name;
    }

    EXPECT_TRUE(seen["lo"].loopback);
    EXPECT_TRUE(seen["lo"].up);
    EXPECT_EQ(seen["lo"].addresses.count("127.0.0.1/8"), 1u);

    using Addresses = std::set<std::string>;
    EXPECT_FALSE(seen["vd-a"].loopback);
    EXPECT_TRUE(seen["vd-a"].up);
    EXPECT_EQ(seen["vd-a"].addresses, (Addresses{"10.200.0.1/24", "fd00:200:0:0:0:0:0:1/64"}));
    EXPECT_TRUE(seen["vd-b"].up);
    EXPECT_EQ(seen["vd-b"].addresses, (Addresses{"10.201.0.1/16"}));
    EXPECT_TRUE(seen["vd-c"].up);
    EXPECT_EQ(seen["vd-c"].addresses, (Addresses{"fd00:201:0:0:0:0:0:1/64"}));
    EXPECT_TRUE(seen["vd-d"].up);
    EXPECT_EQ(seen["vd-d"].addresses, Addresses{});
    // A pair that is down; its address stays listed.
    EXPECT_FALSE(seen["vd-e"].up);
    EXPECT_EQ(seen["vd-e"].addresses, (Addresses{"10.202.0.1/24"}));
    EXPECT_FALSE(seen["vd-f"].up);
    EXPECT_EQ(seen["vd-f"].addresses, Addresses{});
}

} // namespace
} // namespace vardolin::platform
#endif
