#include "platform/process.h"

#include "platform/files.h"
#include "platform/runlimit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vardolin::platform {
namespace {

constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> dirs;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        dirs.push_back(path.substr(start, colon - start));
        start = colon + 1;
    }
    return dirs;
}

// The child's search path: the command directory first, then the absolute
// entries of our own. Empty and relative entries would mean the current
// directory, where anyone may have planted a program of that name.
std::string childSearchPath(const std::string& commandDir) {
    const std::string inherited = environmentVariable("PATH").value_or(kDefaultPath);
    std::string path = commandDir;
    for (const std::string& dir : splitPath(inherited)) {
        if (dir.empty() || dir.front() != '/')
            continue;
        if (!path.empty())
            path += ':';
        path += dir;
    }
    return path;
}

std::string findOnPath(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos)
        return {};
    for (const std::string& dir : splitPath(searchPath)) {
        if (dir.empty() || dir.front() != '/')
            continue;
        const std::string candidate = dir + "/" + program;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::vector<std::string> childEnvironment(const std::string& searchPath) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        if (std::strncmp(*e, "PATH=", 5) != 0)
            env.emplace_back(*e);
    }
    env.push_back("PATH=" + searchPath);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// Spawn's file actions and attributes, released when the start is done.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

std::string standInDirectory() {
    static const std::string dir = [] {
        std::string error;
        const auto exe = executablePath(error);
        if (!exe)
            return std::string();
        const std::string exeDir = directoryOf(*exe);
        // Installed: <prefix>/bin/vardolin beside <prefix>/libexec/vardolin.
        // Build tree: <build>/<dir>/<dir>/program beside <build>/libexec/vardolin.
        for (const char* relative : {"/../libexec/vardolin", "/../../libexec/vardolin"}) {
            const std::string candidate = exeDir + relative;
            if (isExecutableFile(candidate + "/route") && isExecutableFile(candidate + "/netsh")) {
                const auto canonical = canonicalPath(candidate, error);
                if (canonical)
                    return *canonical;
            }
        }
        return std::string();
    }();
    return dir;
}

ProcessResult runProcess(const ProcessRequest& request) {
    ProcessResult result;
    const std::string searchPath =
        childSearchPath(request.commandDir.empty() ? standInDirectory() : request.commandDir);

    // The Windows command interpreter's part is played by the shell: "/C"
    // becomes "-c", and the command line after it is run the same way.
    std::string file;
    std::vector<std::string> argv;
    if (request.program == "cmd") {
        file = "/bin/sh";
        argv.push_back("sh");
        for (std::size_t i = 0; i < request.arguments.size(); ++i)
            argv.push_back(i == 0 && request.arguments[i] == "/C" ? "-c" : request.arguments[i]);
    } else {
        file = findOnPath(request.program, searchPath);
        argv.push_back(request.program);
        argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    }
    if (file.empty()) {
        result.error = request.program + ": not found on the search path";
        return result;
    }

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.error = errnoText("pipe", errno);
        return result;
    }
    pid_t pid = -1;
    int spawnError = 0;
    {
        SpawnSetup setup;
        posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 2);
        // Its own process group, so that a stop reaches whatever it started.
        posix_spawnattr_setpgroup(&setup.attributes, 0);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&setup.attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
            sigaddset(&defaults, sig);
        posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
        posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                        POSIX_SPAWN_SETSIGDEF);
        std::vector<std::string> env = childEnvironment(searchPath);
        std::vector<char*> argp = pointers(argv);
        std::vector<char*> envp = pointers(env);
        spawnError = ::posix_spawn(&pid, file.c_str(), &setup.actions, &setup.attributes,
                                   argp.data(), envp.data());
    }
    ::close(fds[1]);
    if (spawnError != 0) {
        ::close(fds[0]);
        result.error = errnoText(file, spawnError);
        return result;
    }
    result.started = true;

    RunLimit limit(request, result);
    char chunk[65536];
    while (!limit.reached()) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(limit.nextWait().count()));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // the pipe is closed: every writer has ended
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);

    int status = 0;
    while (true) {
        if (limit.stopped())
            ::kill(-pid, SIGKILL);
        const pid_t got = ::waitpid(pid, &status, limit.stopped() ? 0 : WNOHANG);
        if (got == pid)
            break;
        if (got < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        if (got == 0 && !limit.reached())
            std::this_thread::sleep_for(limit.nextWait());
    }
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.failed = limit.stopped() || result.exitCode != 0;
    return result;
}

} // namespace vardolin::platform
