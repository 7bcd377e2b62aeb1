#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vardolin::platform {
namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::optional<std::string> executablePath(std::string& error) {
    std::string buf(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) {
        error = "readlink /proc/self/exe: " + errnoText(errno);
        return std::nullopt;
    }
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

std::optional<std::string> canonicalPath(const std::string& path, std::string& error) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        error = "realpath " + path + ": " + errnoText(errno);
        return std::nullopt;
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return "";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> readWholeFile(const std::string& path, std::string& error,
                                         bool& openFailed) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        openFailed = true;
        error = "open " + path + ": " + errnoText(errno);
        return std::nullopt;
    }
    openFailed = false;
    std::string content;
    char chunk[65536];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = "read " + path + ": " + errnoText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

WriteFailure replaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::string tmpl = path + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = "open " + path + ": " + errnoText(errno);
        return WriteFailure::Create;
    }
    // Ordinary read-write permissions, as for a file the user made.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErr = errno;
    if (::close(fd) != 0 || !ok) {
        error = "write " + path + ": " + errnoText(ok ? errno : writeErr);
        ::unlink(tmpl.c_str());
        return WriteFailure::Write;
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        error = "rename " + tmpl + " " + path + ": " + errnoText(errno);
        ::unlink(tmpl.c_str());
        return WriteFailure::Write;
    }
    return WriteFailure::None;
}

} // namespace vardolin::platform
