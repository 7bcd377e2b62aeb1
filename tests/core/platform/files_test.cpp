#include "../../common/wine.h"
#include "platform/files.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vardolin::platform {
namespace {

namespace fs = std::filesystem;

// Paths go through the layer as UTF-8 texts; std::filesystem converts them
// the same way the system does.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << utf8Of(path);
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry below `dir` with its content ("<dir>" for directories), to see
// that a failed replace changed nothing and left no temporary file behind.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = utf8Of(fs::relative(entry.path(), dir));
        entries[name] = entry.is_directory() ? "<dir>" : bytesOf(entry.path());
    }
    return entries;
}

// Bytes with every value, line ends, NUL and the old text-mode end mark ^Z,
// long enough to span many read and write chunks and not a multiple of one.
std::string awkwardBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 24);
    }
    bytes.replace(0, 8, "\r\n\n\r\x1a\0\xff ", 8);
    return bytes;
}

// Which file a name stands for: volume and file number.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

#ifdef _WIN32
void setEnvironment(const std::string& name, const std::string* value) {
    SetEnvironmentVariableW(pathOf(name).wstring().c_str(),
                            value ? pathOf(*value).wstring().c_str() : nullptr);
}

FileIdentity identityOf(const fs::path& path) {
    HANDLE h = CreateFileW(path.wstring().c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    EXPECT_TRUE(ok) << utf8Of(path);
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// A symbolic link to a directory; "" when made, else why not.
std::string makeDirectoryLink(const fs::path& target, const fs::path& link) {
    if (!CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY |
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return "CreateSymbolicLink error " + std::to_string(GetLastError());
    // Some systems report success without making anything.
    const DWORD attributes = GetFileAttributesW(link.wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return "CreateSymbolicLink made no link";
    return "";
}

#else
void setEnvironment(const std::string& name, const std::string* value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

std::string makeDirectoryLink(const fs::path& target, const fs::path& link) {
    std::error_code error;
    fs::create_directory_symlink(target, link, error);
    return error ? error.message() : "";
}

FileIdentity identityOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_dev, st.st_ino};
}
#endif

// A directory of its own under the system's temporary directory for each
// test, with a non-ASCII name so that every path crosses the UTF-8 boundary.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<unsigned> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir = fs::temp_directory_path() /
              pathOf("vardolin 测试 " + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }

    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    std::string in(const std::string& name) const { return utf8Of(dir / pathOf(name)); }

    fs::path dir;
};

TEST(ExecutablePath, NamesThisTestProgram) {
    std::string error;
    const auto path = executablePath(error);
    ASSERT_TRUE(path) << error;
    const fs::path exe = pathOf(*path);
    EXPECT_TRUE(exe.is_absolute()) << *path;
    EXPECT_TRUE(fs::is_regular_file(exe)) << *path;
    EXPECT_EQ(exe.stem().string(), "vardolin_core_tests") << *path;
#ifdef _WIN32
    EXPECT_EQ(exe.extension().string(), ".exe") << *path;
#endif

    const auto exeDir = canonicalPath(directoryOf(*path), error);
    ASSERT_TRUE(exeDir) << error;
    EXPECT_TRUE(fs::equivalent(pathOf(*exeDir), exe.parent_path())) << *exeDir;
}

struct DirectoryCase {
    const char* path;
    const char* directory;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) {
    *out << '"' << c.path << '"';
}

class DirectoryOfTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryOfTest, KeepsTheRootsSeparator) {
    EXPECT_EQ(directoryOf(GetParam().path), GetParam().directory) << GetParam().path;
}

const DirectoryCase directoryCases[] = {
#ifdef _WIN32
    {"C:\\Tools\\vardolin.exe", "C:\\Tools"},
    {"C:\\vardolin.exe", "C:\\"},
    {"C:/Tools/vardolin.exe", "C:/Tools"},
    {"\\\\host\\share\\a.exe", "\\\\host\\share"},
#else
    {"/opt/vardolin/vardolin", "/opt/vardolin"},
    {"/vardolin", "/"},
    {"a/b\\c", "a"},
#endif
    {"vardolin", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, DirectoryOfTest, ::testing::ValuesIn(directoryCases));

TEST_F(FilesTest, CanonicalPathOfAMissingPathFails) {
    std::string error;
    const std::string missing = in("没有");
    EXPECT_FALSE(canonicalPath(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

TEST_F(FilesTest, CanonicalPathIsAbsoluteAndStable) {
    fs::create_directories(dir / "sub");
    std::string error;
    const auto once = canonicalPath(in("sub"), error);
    ASSERT_TRUE(once) << error;
    EXPECT_TRUE(pathOf(*once).is_absolute()) << *once;
    EXPECT_TRUE(fs::equivalent(pathOf(*once), dir / "sub")) << *once;
    EXPECT_EQ(canonicalPath(*once, error), once);
    EXPECT_EQ(canonicalPath(in("sub/../sub/."), error), once);

    const fs::path before = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(canonicalPath("sub", error), once) << "relative to the current directory";
    fs::current_path(before);
}

TEST_F(FilesTest, CanonicalPathResolvesSymbolicLinks) {
    fs::create_directories(dir / "target");
    const std::string made = makeDirectoryLink(dir / "target", dir / "link");
    if (!made.empty())
        GTEST_SKIP() << "this system makes no symbolic links here: " << made;
    std::string error;
    const auto target = canonicalPath(in("target"), error);
    ASSERT_TRUE(target) << error;
    EXPECT_EQ(canonicalPath(in("link"), error), target) << error;
}

#ifdef _WIN32
TEST_F(FilesTest, CanonicalPathIsADosPathWithBackslashes) {
    std::string error;
    std::string slashed = utf8Of(dir);
    for (auto& c : slashed)
        if (c == '\\')
            c = '/';
    const auto result = canonicalPath(slashed, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->rfind("\\\\?\\", 0), std::string::npos) << *result;
    ASSERT_GE(result->size(), 3u);
    EXPECT_EQ(result->substr(1, 2), ":\\") << *result;
    EXPECT_EQ(result->find('/'), std::string::npos) << *result;
    EXPECT_EQ(utf8Of(pathOf(*result).filename()), utf8Of(dir.filename())) << *result;
}

TEST_F(FilesTest, CanonicalPathSpellsShortNamesLong) {
    fs::create_directories(dir / "A Rather Long Directory Name");
    const std::wstring longName = (dir / "A Rather Long Directory Name").wstring();
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD n = GetShortPathNameW(longName.c_str(), shortName.data(), MAX_PATH);
    shortName.resize(n < MAX_PATH ? n : 0);
    if (shortName.empty() || fs::path(shortName).filename() == fs::path(longName).filename())
        GTEST_SKIP() << "the file system gives this directory no 8.3 name";

    std::string error;
    const auto fromShort = canonicalPath(utf8Of(fs::path(shortName)), error);
    ASSERT_TRUE(fromShort) << error;
    EXPECT_EQ(utf8Of(pathOf(*fromShort).filename()), "A Rather Long Directory Name")
        << "from " << utf8Of(fs::path(shortName));
    EXPECT_EQ(canonicalPath(utf8Of(fs::path(longName)), error), fromShort);
}

TEST_F(FilesTest, CanonicalPathSpellsNamesInTheirDiskCase) {
    fs::create_directories(dir / "MixedCase");
    std::string error;
    const auto result = canonicalPath(in("mIXEDcASE"), error);
    if (!result)
        GTEST_SKIP() << "names on this file system are case-sensitive: " << error;
    EXPECT_EQ(utf8Of(pathOf(*result).filename()), "MixedCase") << *result;
}
#endif

TEST(EnvironmentVariable, TellsUnsetFromEmpty) {
    const std::string name = "VARDOLIN_TEST_VARIABLE";
    setEnvironment(name, nullptr);
    EXPECT_EQ(environmentVariable(name), std::nullopt);

    const std::string empty;
    setEnvironment(name, &empty);
    EXPECT_EQ(environmentVariable(name), std::optional<std::string>(""));

    const std::string chinese = "C:\\临时 目录";
    setEnvironment(name, &chinese);
    EXPECT_EQ(environmentVariable(name), chinese);
    setEnvironment(name, nullptr);
}

TEST_F(FilesTest, ReadWholeFileOfAMissingFileFailsToOpen) {
    std::string error;
    bool openFailed = false;
    const std::string missing = in("config.json");
    EXPECT_FALSE(readWholeFile(missing, error, openFailed));
    EXPECT_TRUE(openFailed);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

TEST_F(FilesTest, ReadWholeFileOfADirectoryFails) {
    std::string error;
    bool openFailed = false;
    EXPECT_FALSE(readWholeFile(utf8Of(dir), error, openFailed));
    EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, ReadWholeFileGivesEveryByte) {
    std::string error;
    bool openFailed = true;
    writeBytes(dir / "empty", "");
    EXPECT_EQ(readWholeFile(in("empty"), error, openFailed), std::optional<std::string>(""));
    EXPECT_FALSE(openFailed);

    const std::string big = awkwardBytes(5 * 1024 * 1024 + 123);
    writeBytes(dir / pathOf("大.json"), big);
    const auto got = readWholeFile(in("大.json"), error, openFailed);
    ASSERT_TRUE(got) << error;
    EXPECT_FALSE(openFailed);
    EXPECT_TRUE(*got == big) << "read " << got->size() << " bytes of " << big.size();
}

TEST_F(FilesTest, ReplaceFileCreatesAMissingFile) {
    std::string error;
    ASSERT_EQ(replaceFile(in("config.json"), "{}", error), WriteFailure::None) << error;
    EXPECT_EQ(snapshot(dir), (std::map<std::string, std::string>{{"config.json", "{}"}}));
}

TEST_F(FilesTest, ReplaceFileReplacesTheWholeContent) {
    writeBytes(dir / "config.json", std::string(100000, 'x'));
    const std::string bytes = awkwardBytes(3 * 1024 * 1024 + 7);
    std::string error;
    ASSERT_EQ(replaceFile(in("config.json"), bytes, error), WriteFailure::None) << error;
    const auto after = snapshot(dir);
    ASSERT_EQ(after.size(), 1u) << "no temporary file stays behind";
    ASSERT_EQ(after.count("config.json"), 1u);
    EXPECT_TRUE(after.at("config.json") == bytes);
}

// The new content arrives under the name as another file, in one step; the
// old file is never rewritten in place, so no reader sees it half written.
TEST_F(FilesTest, ReplaceFileSwapsInOneStep) {
    writeBytes(dir / "config.json", "{\"old\": true}");
    const FileIdentity before = identityOf(dir / "config.json");
    std::string error;
    ASSERT_EQ(replaceFile(in("config.json"), "{\"new\": true}", error), WriteFailure::None)
        << error;
    EXPECT_NE(identityOf(dir / "config.json"), before);
    EXPECT_EQ(snapshot(dir),
              (std::map<std::string, std::string>{{"config.json", "{\"new\": true}"}}));
}

TEST_F(FilesTest, ReplaceFileInAMissingDirectoryFailsToCreate) {
    writeBytes(dir / "config.json", "old");
    const auto before = snapshot(dir);
    std::string error;
    EXPECT_EQ(replaceFile(in("没有/config.json"), "new", error), WriteFailure::Create);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(FilesTest, ReplaceFileOverADirectoryFailsAndCleansUp) {
    fs::create_directories(dir / "config.json" / "inside");
    const auto before = snapshot(dir);
    std::string error;
    EXPECT_EQ(replaceFile(in("config.json"), "new", error), WriteFailure::Write);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(snapshot(dir), before) << "the temporary file is removed";
}

#ifdef _WIN32
TEST_F(FilesTest, ReplaceFileLeavesAReadOnlyFileAlone) {
    if (vardolin::testing::underWine())
        GTEST_SKIP() << "Wine renames over read-only files";
    writeBytes(dir / "config.json", "old");
    ASSERT_TRUE(
        SetFileAttributesW((dir / "config.json").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
    const auto before = snapshot(dir);
    std::string error;
    EXPECT_EQ(replaceFile(in("config.json"), "new", error), WriteFailure::Write);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(snapshot(dir), before);
    SetFileAttributesW((dir / "config.json").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}
#else
TEST_F(FilesTest, ReplaceFileInAReadOnlyDirectoryFailsToCreate) {
    fs::create_directories(dir / "ro");
    writeBytes(dir / "ro" / "config.json", "old");
    fs::permissions(dir / "ro",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto before = snapshot(dir);
    const std::string target = in("ro/config.json");
    WriteFailure result = WriteFailure::None;
    if (::geteuid() != 0) {
        std::string error;
        result = replaceFile(target, "new", error);
        EXPECT_FALSE(error.empty());
    } else {
        // Root writes into any directory: make the attempt as an ordinary user.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
            ::_exit(static_cast<int>(replaceFile(target, "new", error)));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
        result = static_cast<WriteFailure>(WEXITSTATUS(status));
    }
    EXPECT_EQ(result, WriteFailure::Create);
    EXPECT_EQ(snapshot(dir), before);
}
#endif

} // namespace
} // namespace vardolin::platform
