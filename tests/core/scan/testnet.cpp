#include "testnet.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vardolin::testnet {
namespace {

constexpr const char* kPrefix = "vdtn";
constexpr const char* kNetnsDir = "/run/netns";

// Runs a shell script; its output when it fails.
std::string runScript(const std::string& script, bool& ok) {
    char path[] = "/tmp/vardolin-testnet-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        ok = false;
        return "cannot create a script file";
    }
    const std::string body = "exec 2>&1\nset -e\n" + script;
    ok = write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    close(fd);
    std::string output;
    if (ok) {
        FILE* pipe = popen(("sh " + std::string(path)).c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ok = pipe && pclose(pipe) == 0;
    }
    unlink(path);
    return output;
}

// Namespaces of earlier runs whose process has gone.
void removeLeftovers() {
    DIR* dir = opendir(kNetnsDir);
    if (!dir)
        return;
    std::string script;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(kPrefix, 0) != 0)
            continue;
        const long pid = std::strtol(name.c_str() + std::strlen(kPrefix), nullptr, 10);
        if (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
        script += "ip netns del " + name + " || true\n";
    }
    closedir(dir);
    bool ok;
    if (!script.empty())
        runScript(script, ok);
}

// Runs `work` on a thread that has joined the named network namespace.
void inNamespace(const std::string& name, const std::function<void()>& work) {
    std::exception_ptr failure;
    std::thread([&] {
        try {
            const int fd = open((std::string(kNetnsDir) + "/" + name).c_str(), O_RDONLY);
            if (fd < 0 || setns(fd, CLONE_NEWNET) != 0)
                throw std::runtime_error("cannot join namespace " + name + ": " +
                                         std::strerror(errno));
            close(fd);
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }).join();
    if (failure)
        std::rethrow_exception(failure);
}

// A non-blocking listener on every address of the current namespace.
int listenOn(std::uint16_t port) {
    int fd = socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    const int off = 0, on = 1;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(port);
    address.sin6_addr = in6addr_any;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4096) != 0) {
        const int err = errno;
        close(fd);
        throw std::runtime_error("listen on port " + std::to_string(port) + ": " +
                                 std::strerror(err));
    }
    return fd;
}

} // namespace

std::string TestNet::unavailableReason() {
    if (geteuid() != 0)
        return "the test network needs root (network namespaces)";
    const std::string probe = std::string(kPrefix) + std::to_string(getpid()) + "probe";
    bool ok;
    const std::string output =
        runScript("ip netns add " + probe + "\nip netns del " + probe + "\n", ok);
    if (!ok)
        return "ip netns is unavailable: " + output;
    return {};
}

std::string TestNet::address(std::size_t host) {
    const std::size_t n = 256 + 1 + host;
    return "198.18." + std::to_string(n >> 8) + "." + std::to_string(n & 255);
}

std::string TestNet::address6(std::size_t host) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "2001:2::%zx", 0x100 + 1 + host);
    return buffer;
}

std::string TestNet::hostNamespace(std::size_t host) const {
    return prefix_ + "h" + std::to_string(host);
}

TestNet::TestNet(std::vector<Host> hosts, const std::string& sinkPrefix)
    : hosts_(std::move(hosts)), sink_(!sinkPrefix.empty()) {
    removeLeftovers();
    static std::atomic<int> instances{0};
    prefix_ = kPrefix + std::to_string(getpid()) + "x" + std::to_string(instances++);
    scanner_ = prefix_ + "s";

    const std::string s = " -n " + scanner_ + " ";
    std::string script = "ip netns add " + scanner_ + "\n";
    script += "ip" + s + "link set lo up\n";
    script += "ip" + s + "link add br0 type bridge\n";
    script += "ip" + s + "link set br0 up\n";
    script += "ip" + s + "addr add " + scannerAddress() + "/15 dev br0\n";
    script += "ip" + s + "addr add 2001:2::1/64 dev br0 nodad\n";
    for (std::size_t k = 0; k < hosts_.size(); ++k) {
        const std::string name = hostNamespace(k);
        const std::string h = " -n " + name + " ";
        const std::string veth = "v" + std::to_string(k);
        script += "ip netns add " + name + "\n";
        script += "ip" + h + "link set lo up\n";
        script += "ip" + s + "link add " + veth + " type veth peer name eth0 netns " + name + "\n";
        script += "ip" + s + "link set " + veth + " master br0 up\n";
        script += "ip" + h + "addr add " + address(k) + "/15 dev eth0\n";
        script += "ip" + h + "addr add " + address6(k) + "/64 dev eth0 nodad\n";
        script += "ip" + h + "link set eth0 up\n";
        if (!hosts_[k].answers) {
            script += "ip" + h + "route add blackhole " + scannerAddress() + "/32\n";
            script += "ip" + h + "-6 route add blackhole 2001:2::1/128\n";
        }
    }
    if (sink_) {
        const std::string g = " -n " + prefix_ + "g ";
        script += "ip netns add " + prefix_ + "g\n";
        script += "ip" + s + "link add vg type veth peer name eth0 netns " + prefix_ + "g\n";
        script += "ip" + s + "link set vg master br0 up\n";
        script += "ip" + g + "addr add " + sinkGateway() + "/15 dev eth0\n";
        script += "ip" + g + "link set eth0 up\n";
        script += "ip netns exec " + prefix_ + "g sh -c 'echo 1 > /proc/sys/net/ipv4/ip_forward'\n";
        script += "ip" + g + "route add blackhole " + sinkPrefix + "\n";
        // The hosts and the gateway stay on the link even when the range to
        // drop covers them.
        script += "ip" + s + "route add " + sinkGateway() + "/32 dev br0\n";
        std::set<std::string> subnets;
        for (std::size_t k = 0; k < hosts_.size(); ++k) {
            const std::string a = address(k);
            subnets.insert(a.substr(0, a.rfind('.')) + ".0/24");
        }
        for (const auto& subnet : subnets)
            script += "ip" + s + "route add " + subnet + " dev br0\n";
        script += "ip" + s + "route add " + sinkPrefix + " via " + sinkGateway() + "\n";
    }
    bool ok;
    const std::string output = runScript(script, ok);
    try {
        if (!ok)
            throw std::runtime_error("building the test network failed:\n" + output);
        for (std::size_t k = 0; k < hosts_.size(); ++k)
            inNamespace(hostNamespace(k), [&] {
                for (std::uint16_t port : hosts_[k].listen)
                    listeners_.push_back(listenOn(port));
            });
    } catch (...) {
        teardown();
        throw;
    }
    // Accepts and drops whatever connects, so that no backlog fills up.
    acceptor_ = std::thread([this] {
        std::vector<pollfd> polled;
        for (int fd : listeners_)
            polled.push_back(pollfd{fd, POLLIN, 0});
        while (!stopping_) {
            if (poll(polled.data(), polled.size(), 50) <= 0)
                continue;
            for (const pollfd& p : polled)
                if (p.revents & POLLIN)
                    while (true) {
                        const int c = accept4(p.fd, nullptr, nullptr, SOCK_CLOEXEC);
                        if (c < 0)
                            break;
                        close(c);
                    }
        }
    });
}

TestNet::~TestNet() {
    teardown();
}

void TestNet::teardown() {
    stopping_ = true;
    if (acceptor_.joinable())
        acceptor_.join();
    for (int fd : listeners_)
        close(fd);
    listeners_.clear();
    std::string script;
    for (std::size_t k = 0; k < hosts_.size(); ++k)
        script += "ip netns del " + hostNamespace(k) + " 2>/dev/null || true\n";
    if (sink_)
        script += "ip netns del " + prefix_ + "g 2>/dev/null || true\n";
    script += "ip netns del " + scanner_ + " 2>/dev/null || true\n";
    bool ok;
    runScript(script, ok);
}

void TestNet::inScanner(const std::function<void()>& work) const {
    inNamespace(scanner_, work);
}

void TestNet::scannerSysctl(const std::string& key, const std::string& value) const {
    bool ok;
    const std::string output = runScript("ip netns exec " + scanner_ + " sh -c 'echo \"" + value +
                                             "\" > /proc/sys/" + key + "'\n",
                                         ok);
    if (!ok)
        throw std::runtime_error("setting " + key + " failed: " + output);
}

} // namespace vardolin::testnet
