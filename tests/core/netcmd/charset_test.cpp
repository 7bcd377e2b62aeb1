#include "common/consoletexts.h"
#include "common/fixtureprograms.h"
#include "core/netcmd/charset.h"
#include "core/netcmd/runcommand.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vardolin {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Gb18030Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Gb18030Decode, GivesTheText) {
    EXPECT_EQ(ConvertByte2String(GetParam().bytes, kGB18030), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gb18030Decode,
    ::testing::Values(
        DecodeCase{"AdminRequired", testing::kAdminRequiredGb,
                   "请求的操作需要提升(作为管理员运行)。\n\r\n"},
        DecodeCase{"DhcpAlreadyOn", testing::kDhcpAlreadyEnabledGb,
                   "已在此接口上启用 DHCP。\r\n\r\n"},
        DecodeCase{"Empty", "", ""}, DecodeCase{"Ascii", "abc\r\n\t\x7F", "abc\r\n\t\x7F"},
        DecodeCase{"LoneFF", "a\xFF\xB0\xA1z", "a" + kFffd + "啊z"},
        DecodeCase{"Lone80",
                   "\x80"
                   "1",
                   kFffd + "1"},
        DecodeCase{"TwoByteEuro", "\xA2\xE3", "€"},
        DecodeCase{"TwoByteToSupplementary", "\xFE\x51", "\xF0\xA0\x82\x87"},
        DecodeCase{"FourByteFirst", "\x81\x30\x81\x30", "\xC2\x80"},
        DecodeCase{"FourByteBmpLast", "\x84\x31\xA4\x39", "\xEF\xBF\xBF"},
        DecodeCase{"FourByteIsRealFffd", "\x84\x31\xA4\x37", kFffd},
        DecodeCase{"FourBytePastBmp", "\x84\x31\xA5\x30", repeat(kFffd, 4)},
        DecodeCase{"FourByteSupplementaryFirst", "\x90\x30\x81\x30", "\xF0\x90\x80\x80"},
        DecodeCase{"FourByteSupplementaryLast", "\xE3\x32\x9A\x35", "\xF4\x8F\xBF\xBF"},
        DecodeCase{"FourBytePastUnicode",
                   "\xE3\x32\x9A\x36"
                   "a",
                   repeat(kFffd, 4) + "a"},
        DecodeCase{"BadTrailIsKept",
                   "\x81\x7F"
                   "a",
                   kFffd + "\x7F"
                           "a"},
        DecodeCase{"BadThirdByte", "\x81\x30\x41", kFffd + "0A"},
        DecodeCase{"BadFourthByte", "\x81\x30\x81\x7F", kFffd + "0" + kFffd + "\x7F"},
        DecodeCase{"TruncatedTwoByte", "ok\xB0", "ok" + kFffd},
        DecodeCase{"TruncatedFourByteAfterTwo", "\xB0\xA1\x81\x30", "啊" + repeat(kFffd, 2)},
        DecodeCase{"TruncatedFourByteAfterThree", "\x81\x30\x81", repeat(kFffd, 3)}),
    [](const auto& info) { return info.param.name; });

TEST(ConvertByte2String, OtherCharsetsPassBytesThrough) {
    const std::string notUtf8 = "\xC7\xEB\xFF\x80 \xE4\xB8";
    for (const char* charset : {"UTF-8", "utf-8", "gb18030", "GBK", "", "GB18030 "})
        EXPECT_EQ(ConvertByte2String(notUtf8, charset), notUtf8) << charset;
    EXPECT_EQ(ConvertByte2String("", kUTF8), "");
}

// Every code of the table against the C library's iconv, which the table was
// generated from: the codes that decode to one character must decode to the
// same under iconv, and iconv must reject the others.
TEST(Gb18030Table, AgreesWithIconv) {
#ifdef _WIN32
    GTEST_SKIP() << "iconv is a tool of POSIX systems";
#else
    if (runcommand("iconv", {"--version"}).failed)
        GTEST_SKIP() << "no iconv program on the search path";
    std::string mapped;
    std::string mappedText;
    std::string unmapped;
    std::size_t unmappedCount = 0;
    const auto take = [&](const std::string& code) {
        const std::string text = decodeGb18030(code);
        if (text == repeat(kFffd, static_cast<int>(code.size()))) {
            unmapped += code + "\n";
            ++unmappedCount;
        } else {
            mapped += code + "\n";
            mappedText += text + "\n";
        }
    };
    for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
        for (int b2 = 0x40; b2 <= 0xFE; ++b2) {
            if (b2 != 0x7F)
                take({static_cast<char>(b1), static_cast<char>(b2)});
        }
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    take({static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                          static_cast<char>(b4)});
    }
    testing::TempDir dir;
    dir.write("mapped", mapped);
    dir.write("unmapped", unmapped);

    const CommandOutcome all =
        runcommand("iconv", {"-f", "GB18030", "-t", "UTF-8", (dir.path() / "mapped").string()});
    EXPECT_FALSE(all.failed);
    EXPECT_TRUE(all.output == mappedText) << "the decoder and iconv differ";

    // -c drops what iconv cannot convert: only the line ends are left.
    const CommandOutcome rejected = runcommand(
        "iconv", {"-c", "-f", "GB18030", "-t", "UTF-8", (dir.path() / "unmapped").string()});
    EXPECT_EQ(rejected.output, std::string(unmappedCount, '\n'));
#endif
}

// The committed table is what the generator makes now.
TEST(Gb18030Table, IsTheGeneratorsOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "the generator uses the C library's iconv of POSIX systems";
#else
    const std::filesystem::path source = VARDOLIN_SOURCE_ROOT;
    if (runcommand("python3", {"-c", "import ctypes"}).failed)
        GTEST_SKIP() << "no python3 with ctypes on the search path";
    if (runcommand("iconv", {"--version"}).failed)
        GTEST_SKIP() << "no iconv on this system";
    testing::TempDir dir;
    const CommandOutcome generated = runcommand(
        "python3", {(source / "tools/gen-gb18030.py").string(), dir.str() + "/table.inc"});
    ASSERT_FALSE(generated.failed) << generated.output;
    std::ifstream in(source / "src/core/netcmd/gb18030_table.inc", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(dir.read("table.inc") == text.str())
        << "src/core/netcmd/gb18030_table.inc differs from tools/gen-gb18030.py's output";
#endif
}

} // namespace
} // namespace vardolin
