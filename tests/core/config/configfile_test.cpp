#include "core/config/configfile.h"
#include "core/config/configjson.h"
#include "scratch.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vardolin {
namespace {

using testing::readBytes;
using testing::ScratchDir;
using testing::writeBytes;

// A record with a distinct text in every field, so that any change shows.
Allconfig seeded() {
    Allconfig r;
    for (std::size_t i = 1; i <= kPresetCount; ++i) {
        Configip& p = r.Configip_(i);
        const std::string n = "p" + std::to_string(i);
        p = {n + "name", n + "ip", n + "mask", n + "gw", n + "d1", n + "d2"};
    }
    for (std::size_t k = 1; k <= kQuickStartCount; ++k) {
        const std::string n = "q" + std::to_string(k);
        r.Qsconfig_(k) = {n + "name", n + "path", n + "icon", n + "cmmd"};
    }
    return r;
}

// Collects what would be shown in the output box.
struct Shown {
    std::vector<std::string> messages;
    MessageSink sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

// A shown failure: the message's prefix, then the error's own text.
::testing::AssertionResult showsError(const std::string& message, const std::string& prefix) {
    if (message.rfind(prefix, 0) != 0)
        return ::testing::AssertionFailure() << "not under \"" << prefix << "\": " << message;
    if (message.size() <= prefix.size())
        return ::testing::AssertionFailure() << "no error text after the prefix: " << message;
    return ::testing::AssertionSuccess();
}

struct ReadCase {
    const char* name;
    std::optional<std::string> file;        // nullopt: there is no config.json
    std::vector<std::string> prefixes;      // the messages shown, by their prefix
    std::string mentioned;                  // a text the last message must hold
    std::function<void(Allconfig&)> change; // what the read changes in seeded()
};

std::string bigFile() {
    const std::string longPath(200 * 1024, 'x');
    std::string text = "{";
    for (int k = 1; k <= 8; ++k)
        text += "\"qsconfig_" + std::to_string(k) + "\": {\"path\": \"" + longPath + "\"},";
    text += "\"configip_5\": {\"name\": \"last\"}}";
    return text;
}

void nothing(Allconfig&) {}

const ReadCase kReadCases[] = {
    {"MissingFile", std::nullopt, {kOpenConfigError, kParseConfigError}, "", nothing},
    {"EmptyFile", "", {kParseConfigError}, "", nothing},
    {"ByteOrderMark",
     "\xEF\xBB\xBF{\"configip_1\": {\"name\": \"a\"}}",
     {kParseConfigError},
     "byte-order mark",
     nothing},
    {"TrailingGarbage", "{\"configip_1\": {\"name\": \"a\"}} x", {kParseConfigError}, "", nothing},
    {"TwoValues", "{\"configip_1\": {\"name\": \"a\"}} {}", {kParseConfigError}, "", nothing},
    {"UnclosedObject", "{\"configip_1\": {\"name\": \"a\"}", {kParseConfigError}, "", nothing},
    {"InvalidUtf8", "{\"configip_1\": {\"name\": \"a\xFF\"}}", {kParseConfigError}, "", nothing},
    {"CaseVariantKeys",
     "{\"CONFIGIP_1\": {\"Name\": \"a\", \"IP\": \"1.1.1.1\"}, \"QsConfig_8\": {\"CMMD\": \"-x\"}}",
     {},
     "",
     [](Allconfig& r) {
         r.Configip_(1).Name = "a";
         r.Configip_(1).Ip = "1.1.1.1";
         r.Qsconfig_(8).Cmmd = "-x";
     }},
    {"DuplicateKeysExactFirst",
     "{\"configip_1\": {\"name\": \"a\", \"NAME\": \"b\"}}",
     {},
     "",
     [](Allconfig& r) { r.Configip_(1).Name = "b"; }},
    {"DuplicateKeysVariantFirst",
     "{\"configip_1\": {\"NAME\": \"a\", \"name\": \"b\"}}",
     {},
     "",
     [](Allconfig& r) { r.Configip_(1).Name = "b"; }},
    {"DuplicateMembersMergeInOrder",
     "{\"configip_1\": {\"name\": \"a\", \"ip\": \"1\"}, \"Configip_1\": {\"name\": \"b\"}}",
     {},
     "",
     [](Allconfig& r) {
         r.Configip_(1).Name = "b";
         r.Configip_(1).Ip = "1";
     }},
    {"NullKeeps",
     "{\"configip_1\": {\"name\": null, \"ip\": \"x\"}, \"qsconfig_2\": null, \"extra\": null}",
     {},
     "",
     [](Allconfig& r) { r.Configip_(1).Ip = "x"; }},
    {"TopLevelNullKeeps", "null", {}, "", nothing},
    {"NumberForText",
     "{\"configip_2\": {\"ip\": 5, \"name\": \"x\"}, \"configip_1\": {\"mask\": true},"
     " \"qsconfig_1\": {\"name\": \"y\"}}",
     {kParseConfigError},
     "configip_2.ip",
     [](Allconfig& r) {
         r.Configip_(2).Name = "x";
         r.Qsconfig_(1).Name = "y";
     }},
    {"NonObjectMember",
     "{\"configip_1\": \"a\", \"configip_2\": [{\"name\": \"z\"}], \"configip_3\": {\"name\": "
     "\"n\"}}",
     {kParseConfigError},
     "configip_1",
     [](Allconfig& r) { r.Configip_(3).Name = "n"; }},
    {"ObjectForText",
     "{\"configip_4\": {\"dns_1\": {\"name\": \"z\"}, \"dns_2\": \"d\"}}",
     {kParseConfigError},
     "configip_4.dns_1",
     [](Allconfig& r) { r.Configip_(4).Dns2 = "d"; }},
    {"TopLevelArray",
     "[{\"configip_1\": {\"name\": \"a\"}}]",
     {kParseConfigError},
     "top level",
     nothing},
    {"TopLevelString", "\"configip_1\"", {kParseConfigError}, "top level", nothing},
    {"UnknownKeysSkipped",
     "{\"extra\": {\"configip_1\": {\"name\": \"bad\"}}, \"configip_1\": {\"more\": [1, "
     "{\"name\": \"bad\"}], \"name\": \"ok\"}, \"configip_6\": {\"name\": \"bad\"}}",
     {},
     "",
     [](Allconfig& r) { r.Configip_(1).Name = "ok"; }},
    {"MissingMemberKeepsMemory",
     "{\"configip_1\": {\"name\": \"a\"}, \"qsconfig_2\": {}, \"qsconfig_4\": {\"path\": \"p\"}}",
     {},
     "",
     [](Allconfig& r) {
         r.Configip_(1).Name = "a";
         r.Qsconfig_(4).Path = "p";
     }},
    {"LargerThanOneMebibyte",
     bigFile(),
     {},
     "",
     [](Allconfig& r) {
         for (std::size_t k = 1; k <= 8; ++k)
             r.Qsconfig_(k).Path = std::string(200 * 1024, 'x');
         r.Configip_(5).Name = "last";
     }},
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, MergesIntoTheRecord) {
    const ReadCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.file("config.json");
    if (c.file)
        writeBytes(path, *c.file);
    ConfigFile file([&] { return path; });
    Allconfig record = seeded();
    Shown shown;
    const bool clean = file.reread(record, shown.sink());

    Allconfig expected = seeded();
    c.change(expected);
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(clean, c.prefixes.empty());
    ASSERT_EQ(shown.messages.size(), c.prefixes.size());
    for (std::size_t i = 0; i < c.prefixes.size(); ++i)
        EXPECT_TRUE(showsError(shown.messages[i], c.prefixes[i]));
    if (!c.mentioned.empty()) {
        EXPECT_NE(shown.messages.back().find(c.mentioned), std::string::npos)
            << shown.messages.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTest, FirstTypeErrorIsTheOneShown) {
    Allconfig record;
    const MergeResult r = mergeConfig(
        record, R"({"qsconfig_1": {"icon": 1}, "configip_1": {"ip": [], "name": "n"}})");
    EXPECT_EQ(r.kind, MergeResult::Kind::TypeError);
    EXPECT_NE(r.error.find("qsconfig_1.icon"), std::string::npos) << r.error;
    EXPECT_EQ(record.Configip_(1).Name, "n");
}

TEST(ReadTest, GetconfigdataGivesTheWholeFileOrNoBytes) {
    ScratchDir dir;
    const std::string path = dir.file("config.json");
    ConfigFile file([&] { return path; });
    Shown shown;
    EXPECT_EQ(file.Getconfigdata(shown.sink()), "");
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_TRUE(showsError(shown.messages[0], kOpenConfigError));

    const std::string content = "{\n\t\"x\": \"\0\"\n}" + std::string(70000, ' ');
    writeBytes(path, content);
    EXPECT_EQ(file.Getconfigdata(shown.sink()), content);
    EXPECT_EQ(shown.messages.size(), 1u);
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
    std::optional<std::string> reread = std::nullopt; // when it differs from `text`
};

const EscapeCase kEscapeCases[] = {
    {"WindowsPath", "C:\\Tools\\a.exe", "C:\\\\Tools\\\\a.exe"},
    {"Quotes", "say \"hi\"", "say \\\"hi\\\""},
    {"HtmlCharacters", "<a&b>", "\\u003ca\\u0026b\\u003e"},
    {"LineAndParagraphSeparators", "a\u2028b\u2029c", "a\\u2028b\\u2029c"},
    {"NamedControls", "\n\r\t", "\\n\\r\\t"},
    {"OtherControls", std::string("\0\x01\b\f\x1f\x7f", 6),
     "\\u0000\\u0001\\u0008\\u000c\\u001f\x7f"},
    {"Chinese", "快速启动", "快速启动"},
    {"OtherUnicode", "é€😀\uFFFD", "é€😀\uFFFD"},
    // Overlong, surrogate, cut-off and stray bytes: one U+FFFD per byte.
    {"InvalidUtf8",
     "a\xFF\xFE"
     "b\xC0\xAF"
     "c\xED\xA0\x80"
     "d\xE4\xBD",
     "a\\ufffd\\ufffdb\\ufffd\\ufffdc\\ufffd\\ufffd\\ufffdd\\ufffd\\ufffd",
     "a\uFFFD\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFDd\uFFFD\uFFFD"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd",
     "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"Empty", "", ""},
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Each text is escaped as the file format says, and comes back unchanged
// through a save and a re-read (invalid UTF-8 as U+FFFD).
TEST_P(EscapeTest, SurvivesSaveAndReread) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(escapeJsonText(c.text), c.escaped);

    ScratchDir dir;
    const std::string path = dir.file("config.json");
    ConfigFile file([&] { return path; });
    Allconfig record;
    record.Qsconfig_(3).Path = c.text;
    record.Configip_(2).Name = c.text;
    Shown shown;
    ASSERT_TRUE(file.save(record, shown.sink(), nullptr));
    EXPECT_NE(readBytes(path).find("\"path\": \"" + c.escaped + "\""), std::string::npos);

    Allconfig back;
    ASSERT_TRUE(file.reread(back, shown.sink())) << shown.messages.back();
    const std::string expected = c.reread.value_or(c.text);
    EXPECT_EQ(back.Qsconfig_(3).Path, expected);
    EXPECT_EQ(back.Configip_(2).Name, expected);
    EXPECT_TRUE(shown.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteTest, WholeFileLayoutIsExact) {
    Allconfig record;
    record.Configip_(1) = {"办公室", "192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", ""};
    record.Qsconfig_(1) = {"远程", "mstsc", "", "/v:host"};
    record.Qsconfig_(8).Path = "C:\\Tools\\a.exe";

    std::string expected = "{\n"
                           "\t\"configip_1\": {\n"
                           "\t\t\"name\": \"办公室\",\n"
                           "\t\t\"ip\": \"192.168.1.10\",\n"
                           "\t\t\"mask\": \"255.255.255.0\",\n"
                           "\t\t\"gateway\": \"192.168.1.1\",\n"
                           "\t\t\"dns_1\": \"8.8.8.8\",\n"
                           "\t\t\"dns_2\": \"\"\n"
                           "\t},\n";
    for (int i = 2; i <= 5; ++i)
        expected += "\t\"configip_" + std::to_string(i) +
                    "\": {\n"
                    "\t\t\"name\": \"\",\n"
                    "\t\t\"ip\": \"\",\n"
                    "\t\t\"mask\": \"\",\n"
                    "\t\t\"gateway\": \"\",\n"
                    "\t\t\"dns_1\": \"\",\n"
                    "\t\t\"dns_2\": \"\"\n"
                    "\t},\n";
    expected += "\t\"qsconfig_1\": {\n"
                "\t\t\"name\": \"远程\",\n"
                "\t\t\"path\": \"mstsc\",\n"
                "\t\t\"icon\": \"\",\n"
                "\t\t\"cmmd\": \"/v:host\"\n"
                "\t},\n";
    for (int k = 2; k <= 7; ++k)
        expected += "\t\"qsconfig_" + std::to_string(k) +
                    "\": {\n"
                    "\t\t\"name\": \"\",\n"
                    "\t\t\"path\": \"\",\n"
                    "\t\t\"icon\": \"\",\n"
                    "\t\t\"cmmd\": \"\"\n"
                    "\t},\n";
    expected += "\t\"qsconfig_8\": {\n"
                "\t\t\"name\": \"\",\n"
                "\t\t\"path\": \"C:\\\\Tools\\\\a.exe\",\n"
                "\t\t\"icon\": \"\",\n"
                "\t\t\"cmmd\": \"\"\n"
                "\t}\n"
                "}";

    EXPECT_EQ(formatConfig(record), expected);

    ScratchDir dir;
    const std::string path = dir.file("config.json");
    ConfigFile file([&] { return path; });
    int flushes = 0;
    Shown shown;
    ASSERT_TRUE(file.save(record, shown.sink(), [&] {
        // Called with the written text complete in the file.
        EXPECT_EQ(readBytes(path), expected);
        ++flushes;
    }));
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_TRUE(shown.messages.empty());
    // Nothing else is left in the directory (no temporary file, no backup).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A save that cannot happen shows its message, gives false, does not call the
// refresh and leaves the old file whole.
class SaveFailureTest : public ::testing::Test {
protected:
    ScratchDir dir;
    Shown shown;
    int flushes = 0;

    bool saveTo(const std::string& path) {
        ConfigFile file([&] { return path; });
        Allconfig record = seeded();
        return file.save(record, shown.sink(), [&] { ++flushes; });
    }
    void expectShown(const char* prefix) {
        ASSERT_EQ(shown.messages.size(), 1u);
        EXPECT_TRUE(showsError(shown.messages[0], prefix));
        EXPECT_EQ(flushes, 0);
    }
};

TEST_F(SaveFailureTest, DirectoryMissing) {
    EXPECT_FALSE(saveTo(dir.file("gone") + "/config.json"));
    expectShown(kCreateConfigError);
}

TEST_F(SaveFailureTest, DirectoryIsAFile) {
    writeBytes(dir.file("plain"), "x");
    EXPECT_FALSE(saveTo(dir.file("plain") + "/config.json"));
    expectShown(kCreateConfigError);
}

TEST_F(SaveFailureTest, ReplaceFailsAndLeavesTheOldContent) {
    // config.json is a directory: the new file is written but cannot take its
    // place.
    std::filesystem::create_directory(dir.file("config.json"));
    writeBytes(dir.file("config.json") + "/inside", "old");
    EXPECT_FALSE(saveTo(dir.file("config.json")));
    expectShown(kWriteConfigError);
    EXPECT_EQ(readBytes(dir.file("config.json") + "/inside"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file was left behind";
}

TEST_F(SaveFailureTest, ReadOnlyDirectory) {
    const std::string path = dir.file("config.json");
    writeBytes(path, "old");
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Directory permissions do not hold back a privileged user.
    const std::string probe = dir.file("probe");
    writeBytes(probe, "x");
    if (fs::exists(probe))
        GTEST_SKIP() << "directory permissions do not stop this user (root)";
    EXPECT_FALSE(saveTo(path));
    expectShown(kCreateConfigError);
    EXPECT_EQ(readBytes(path), "old");
}

// A file whose last read failed is kept as config.json.bak before a save
// replaces it.
class BackupTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string path = dir.file("config.json");
    std::string backup = ConfigFile::backupPath(path);
    ConfigFile file{[this] { return path; }};
    Allconfig record;
    Shown shown;

    bool save() { return file.save(record, shown.sink(), nullptr); }
};

TEST_F(BackupTest, BrokenFileIsKeptBeforeTheSave) {
    EXPECT_EQ(backup, dir.file("config.json.bak"));
    const std::string broken = "{\"configip_1\": {\"name\": \"手改\",}}";
    writeBytes(path, broken);
    EXPECT_FALSE(file.reread(record, shown.sink()));
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(backup), broken);
    EXPECT_EQ(readBytes(path), formatConfig(record));

    // The next save keeps the backup: the broken text is no longer the file.
    record.Configip_(2).Name = "x";
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(backup), broken);
}

TEST_F(BackupTest, WrongTypesAreKeptToo) {
    const std::string mistyped = "{\"configip_1\": {\"ip\": 10}}";
    writeBytes(path, mistyped);
    EXPECT_FALSE(file.reread(record, shown.sink()));
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(backup), mistyped);
}

TEST_F(BackupTest, OlderBackupIsReplaced) {
    writeBytes(backup, "older");
    writeBytes(path, "{");
    EXPECT_FALSE(file.reread(record, shown.sink()));
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(backup), "{");
}

TEST_F(BackupTest, NoBackupAfterACleanReadOrWithoutAFile) {
    EXPECT_FALSE(file.reread(record, shown.sink())); // no file yet
    ASSERT_TRUE(save());
    EXPECT_TRUE(file.reread(record, shown.sink()));
    ASSERT_TRUE(save());
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(BackupTest, CleanReadAfterABrokenOneNeedsNoBackup) {
    writeBytes(path, "{");
    EXPECT_FALSE(file.reread(record, shown.sink()));
    writeBytes(path, "{}");
    EXPECT_TRUE(file.reread(record, shown.sink()));
    ASSERT_TRUE(save());
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(BackupTest, FailedBackupStopsTheSave) {
    writeBytes(path, "{");
    EXPECT_FALSE(file.reread(record, shown.sink()));
    std::filesystem::create_directory(backup);
    shown.messages.clear();
    EXPECT_FALSE(save());
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_TRUE(showsError(shown.messages[0], kWriteConfigError));
    EXPECT_EQ(readBytes(path), "{");
}

TEST(PresetLookupTest, LoadTakesTheLastAndSaveTheFirst) {
    Allconfig r;
    r.Configip_(2).Name = "未定义";
    r.Configip_(4).Name = "未定义";
    r.Qsconfig_(1).Name = "共用";
    r.Configip_(3).Name = "共用";
    r.Qsconfig_(2).Name = "只在快速启动";
    EXPECT_EQ(presetToLoad(r, "未定义"), 4u);
    EXPECT_EQ(presetToSave(r, "未定义"), 2u);
    EXPECT_EQ(presetToLoad(r, "共用"), 3u);
    EXPECT_EQ(presetToLoad(r, "只在快速启动"), std::nullopt);
    EXPECT_EQ(presetToSave(r, "只在快速启动"), std::nullopt);
    EXPECT_EQ(presetToLoad(r, "未定义 "), std::nullopt);
    // Presets 1 and 5 have empty names.
    EXPECT_EQ(presetToSave(r, ""), 1u);
    EXPECT_EQ(presetToLoad(r, ""), 5u);
}

TEST(PresetLookupTest, StoredFormNamesThePreset) {
    Configip p{"旧", "", "", "", "", ""};
    storeForm(p, {"10.0.0.2", "255.0.0.0", "10.0.0.1", "1.1.1.1", "8.8.4.4"});
    EXPECT_EQ(p, (Configip{"10.0.0.2", "10.0.0.2", "255.0.0.0", "10.0.0.1", "1.1.1.1", "8.8.4.4"}));
    storeForm(p, {"", "m", "", "", ""});
    EXPECT_EQ(p, (Configip{"未定义", "", "m", "", "", ""}));
}

} // namespace
} // namespace vardolin
