#include "platform/launch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vardolin::platform {
namespace {

// What went wrong in a child before the program ran, sent back through a pipe
// that closes by itself when the program starts.
struct ChildFailure {
    int step; // 0 setsid, 1 fork, 2 exec
    int error;
};

[[noreturn]] void failInChild(int pipeFd, int step) {
    const ChildFailure failure{step, errno};
    [[maybe_unused]] const ssize_t n = ::write(pipeFd, &failure, sizeof failure);
    ::_exit(127);
}

} // namespace

// Two forks: the first child starts a new session and forks the program, then
// ends at once and is reaped here, so the program is handed to the system's
// reaper and never becomes our zombie.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull < 0) {
        error = std::string("open /dev/null: ") + std::strerror(errno);
        return false;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(devnull);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(devnull);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        if (::setsid() < 0)
            failInChild(report[1], 0);
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            failInChild(report[1], 1);
        if (grandchild > 0)
            ::_exit(0);
        for (int fd = 0; fd < 3; ++fd)
            if (::dup2(devnull, fd) < 0)
                failInChild(report[1], 2);
        ::execvp(argv[0], argv.data());
        failInChild(report[1], 2);
    }
    ::close(report[1]);
    ::close(devnull);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file without a report: the program has started.
    ChildFailure failure{};
    std::size_t got = 0;
    while (got < sizeof failure) {
        const ssize_t n =
            ::read(report[0], reinterpret_cast<char*>(&failure) + got, sizeof failure - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(report[0]);
    if (got < sizeof failure)
        return true;
    static const char* const steps[] = {"setsid", "fork", "exec"};
    error =
        std::string(steps[failure.step]) + " \"" + program + "\": " + std::strerror(failure.error);
    return false;
}

} // namespace vardolin::platform
