#include "core/config/location.h"
#include "platform/files.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vardolin {
namespace {

constexpr const char* kSource = "/build/src/core/config";

struct LocationCase {
    const char* name;
    const char* exe;
    std::optional<std::string> temp;
    std::optional<std::string> tmp;
    const char* expected;
};

// What the fake file system knows in canonical form; other paths do not exist.
const std::map<std::string, std::string> kCanonical = {
    {"/opt/app", "/opt/app"},
    {"/tmp", "/tmp"},
    {"/tmp/archive", "/tmp/archive"},
    {"/Tmp", "/Tmp"},
    {"/link/to/tmp", "/tmp"},            // TEMP through a symbolic link
    {"/apps/short", "/tmp/archive"},     // the executable's directory through a link
    {"/C/PROGRA~1", "/C/Program Files"}, // a short name
    {"/C/Program Files", "/C/Program Files"},
    {"/C/Program Files/app", "/C/Program Files/app"},
};

std::optional<std::string> fakeCanonical(const std::string& path) {
    const auto it = kCanonical.find(path);
    if (it == kCanonical.end())
        return std::nullopt;
    return it->second;
}

const LocationCase kLocationCases[] = {
    {"BesideTheExecutable", "/opt/app/vardolin", "/tmp", std::nullopt, "/opt/app"},
    {"UnderTemp", "/tmp/archive/vardolin", "/tmp", std::nullopt, kSource},
    {"TempItselfIsTheDirectory", "/tmp/vardolin", "/tmp", std::nullopt, kSource},
    {"EmptyTempFallsBackToTmp", "/tmp/archive/vardolin", "", "/tmp", kSource},
    {"UnsetTempFallsBackToTmp", "/tmp/archive/vardolin", std::nullopt, "/tmp", kSource},
    {"TempWinsOverTmp", "/opt/app/vardolin", "/opt/app", "/tmp", kSource},
    {"NeitherSetMeansNoTemporaryDirectory", "/tmp/archive/vardolin", std::nullopt, std::nullopt,
     "/tmp/archive"},
    {"BothEmptyMeansNoTemporaryDirectory", "/tmp/archive/vardolin", "", "", "/tmp/archive"},
    {"TempNotCanonicalisable", "/tmp/archive/vardolin", "/no/such/dir", "/tmp", "/tmp/archive"},
    {"TempThroughALink", "/tmp/archive/vardolin", "/link/to/tmp", std::nullopt, kSource},
    {"ExecutableThroughALink", "/apps/short/vardolin", "/tmp", std::nullopt, kSource},
    {"LetterCaseCounts", "/tmp/archive/vardolin", "/Tmp", std::nullopt, "/tmp/archive"},
    {"ShortNameOfTemp", "/C/Program Files/app/vardolin", "/C/PROGRA~1", std::nullopt, kSource},
    {"ExecutableDirectoryNotCanonicalisable", "/gone/vardolin", "/tmp", std::nullopt, "/gone"},
};

class LocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, ChoosesTheConfigurationDirectory) {
    const LocationCase& c = GetParam();
    const LocationInputs inputs{c.exe, c.temp, c.tmp, kSource};
    EXPECT_EQ(configDirectory(inputs, fakeCanonical), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocationTest, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fake system around the wrapper.
struct FakeSystem {
    std::map<std::string, std::string> environment;
    std::optional<std::string> executable;
    std::ostringstream errors;
    int exitStatus = -1;

    LocationSystem system() {
        LocationSystem s = systemLocation();
        s.executablePath = [this](std::string& error) {
            if (!executable)
                error = "no path for this process";
            return executable;
        };
        s.environmentVariable = [this](const std::string& name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            if (it == environment.end())
                return std::nullopt;
            return it->second;
        };
        s.sourceDirectory = kSource;
        s.errors = &errors;
        s.exit = [this](int status) {
            exitStatus = status;
            throw std::runtime_error("exit");
        };
        return s;
    }
};

// The wrapper on real directories: the executable in <dir>/real/unpacked.
class LocationOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() / "real" / "unpacked");
        fs::create_directories(dir.path() / "elsewhere");
        real = canonical(dir.file("real"));
        unpacked = canonical(real + "/unpacked");
        fake.executable = real + "/unpacked/vardolin";
    }
    static std::string canonical(const std::string& path) {
        std::string error;
        return platform::canonicalPath(path, error).value_or("");
    }

    testing::ScratchDir dir;
    FakeSystem fake;
    std::string real, unpacked;
};

TEST_F(LocationOnDiskTest, ReadsTempThenTmp) {
    // The path as written, not yet in canonical form.
    fake.environment["TEMP"] = dir.file("real") + "/../real";
    EXPECT_EQ(getCurrentAbPath(fake.system()), kSource);

    fake.environment["TEMP"] = "";
    fake.environment["TMP"] = dir.file("elsewhere");
    EXPECT_EQ(getCurrentAbPath(fake.system()), unpacked);
    fake.environment["TMP"] = dir.file("real");
    EXPECT_EQ(getCurrentAbPath(fake.system()), kSource);

    fake.environment.clear();
    EXPECT_EQ(getCurrentAbPath(fake.system()), unpacked);
    fake.environment["TEMP"] = dir.file("missing");
    EXPECT_EQ(getCurrentAbPath(fake.system()), unpacked);
    EXPECT_EQ(fake.exitStatus, -1);
    EXPECT_TRUE(fake.errors.str().empty());
}

TEST_F(LocationOnDiskTest, TempThroughASymbolicLink) {
    std::error_code linkError;
    std::filesystem::create_directory_symlink(dir.path() / "real", dir.path() / "link", linkError);
    if (linkError)
        GTEST_SKIP() << "symbolic links cannot be made here: " << linkError.message();
    fake.environment["TEMP"] = dir.file("link");
    EXPECT_EQ(getCurrentAbPath(fake.system()), kSource);
    // The executable's directory through the link as well.
    fake.executable = dir.file("link") + "/unpacked/vardolin";
    fake.environment["TEMP"] = dir.file("real");
    EXPECT_EQ(getCurrentAbPath(fake.system()), kSource);
}

TEST(LocationWrapperTest, MissingExecutablePathIsAFatalStop) {
    FakeSystem fake;
    EXPECT_THROW(getCurrentAbPath(fake.system()), std::runtime_error);
    EXPECT_EQ(fake.exitStatus, 1);
    const std::regex line(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} no path for this process\n)");
    EXPECT_TRUE(std::regex_match(fake.errors.str(), line)) << fake.errors.str();
}

TEST(LocationWrapperTest, TimestampIsLocalDateAndTime) {
    std::tm when{};
    when.tm_year = 2021 - 1900;
    when.tm_mon = 7;
    when.tm_mday = 18;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    when.tm_isdst = -1;
    EXPECT_EQ(localTimestamp(std::mktime(&when)), "2021/08/18 09:05:03");
}

TEST(LocationWrapperTest, FileNameAndBuildTimeDirectory) {
    EXPECT_EQ(configFilePath("/opt/app"), "/opt/app/config.json");
    EXPECT_EQ(getCurrentAbPathByCaller(), VARDOLIN_EXPECTED_SOURCE_DIR);
    EXPECT_EQ(systemLocation().sourceDirectory, VARDOLIN_EXPECTED_SOURCE_DIR);
}

} // namespace
} // namespace vardolin
