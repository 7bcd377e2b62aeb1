#include "core/shell/ipcheck.h"

#include <gtest/gtest.h>

namespace vardolin {
namespace {

struct CheckCase {
    const char* text;
    bool accepted;
};

class IpcheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(IpcheckTest, AcceptsExactlyAddressTexts) {
    EXPECT_EQ(IPcheck(GetParam().text), GetParam().accepted) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, IpcheckTest,
                         ::testing::Values(
                             // IPv4
                             CheckCase{"192.168.1.1", true}, CheckCase{"010.0.0.1", true},
                             CheckCase{"0.0.0.0", true}, CheckCase{"255.255.255.255", true},
                             CheckCase{"192.168.1.256", false}, CheckCase{"1.2.3", false},
                             CheckCase{" 1.2.3.4", false}, CheckCase{"1.2.3.4 ", false},
                             CheckCase{"", false}, CheckCase{"1.2.3.4.", false},
                             CheckCase{".1.2.3.4", false}, CheckCase{"1..2.3", false},
                             CheckCase{"1.2.3.4.5", false}, CheckCase{"\xd9\xa1.2.3.4", false},
                             CheckCase{"+1.2.3.4", false}, CheckCase{"1.2.3.0x4", false},
                             CheckCase{"00000000001.2.3.4", true}, CheckCase{"1.2.3.4:80", false},
                             CheckCase{"localhost", false}, CheckCase{"12", false},
                             // IPv6
                             CheckCase{"::1", true}, CheckCase{"::", true},
                             CheckCase{"::ffff:10.0.0.1", true}, CheckCase{"fe80::1%3", false},
                             CheckCase{"1::2::3", false}, CheckCase{":::", false},
                             CheckCase{"::ffff:1.2.3", false}, CheckCase{"1:2:3:4:5:6:7:8", true},
                             CheckCase{"1:2:3:4:5:6:7:8:9", false}, CheckCase{"12345::1", false},
                             CheckCase{"1:2:3:4:5:6:7::", true}, CheckCase{"1:2:3:4:5:6:7:8::", false},
                             CheckCase{"1:", false}, CheckCase{":1", false}, CheckCase{"1::", true},
                             CheckCase{"1:2:3:4:5:6:1.2.3.4", true},
                             CheckCase{"1:2:3:4:5:6:7:1.2.3.4", false},
                             CheckCase{"::1.2.3.4", true}, CheckCase{"::1.2.3.4:1", false},
                             CheckCase{"FE80::ABCD", true}, CheckCase{"g::1", false},
                             CheckCase{"::1 ", false}, CheckCase{"[::1]", false}));

struct FormatCase {
    const char* in;
    const char* out;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesTheCanonicalForm) {
    auto parsed = parseAddressText(GetParam().in);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(formatAddress(*parsed), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTest,
    ::testing::Values(FormatCase{"010.000.0.001", "10.0.0.1"}, FormatCase{"::1", "::1"},
                      FormatCase{"::", "::"}, FormatCase{"2001:DB8:0:0:0:0:2:1", "2001:db8::2:1"},
                      FormatCase{"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},
                      FormatCase{"2001:0:0:1:0:0:0:1", "2001:0:0:1::1"},
                      FormatCase{"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},
                      FormatCase{"fe80:0000::0001", "fe80::1"},
                      FormatCase{"::ffff:10.0.0.1", "::ffff:10.0.0.1"},
                      FormatCase{"1:0:0:0:0:0:0:0", "1::"}));

} // namespace
} // namespace vardolin
