// A small test network in Linux network namespaces: one scanner namespace
// holding a bridge, and host namespaces joined to it by veth pairs, with
// addresses from 198.18.0.0/15 and 2001:2::/64 (the ranges set aside for
// benchmarking). Hosts may listen on TCP ports and may be silent: they
// receive everything and answer nothing. Everything is removed again by the
// destructor, and leftovers of runs that died are removed by the next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vardolin::testnet {

struct Host {
    bool answers = true;               // false: replies are dropped on the host
    std::vector<std::uint16_t> listen; // TCP ports with a listener (IPv4 and IPv6)
};

class TestNet {
public:
    // Why no test network can be built here; empty when one can.
    static std::string unavailableReason();

    // Builds the network; throws std::runtime_error with the commands' output
    // when that fails. With a `sinkPrefix` (such as "198.18.0.0/16") the
    // scanner routes that range, but for the hosts' own subnets, to a gateway
    // namespace that drops it all: a large range with only a few hosts in it.
    explicit TestNet(std::vector<Host> hosts, const std::string& sinkPrefix = "");
    ~TestNet();
    TestNet(const TestNet&) = delete;
    TestNet& operator=(const TestNet&) = delete;

    static std::string scannerAddress() { return "198.18.0.1"; }
    static std::string sinkGateway() { return "198.18.0.2"; }
    // Host k's addresses: 198.18.1.1 onwards, 2001:2::101 onwards.
    static std::string address(std::size_t host);
    static std::string address6(std::size_t host);
    const std::string& scannerNamespace() const { return scanner_; }

    // Runs `work` on a thread inside the scanner's namespace and waits for it;
    // sockets it opens belong to the test network.
    void inScanner(const std::function<void()>& work) const;
    // Sets a sysctl of the scanner's namespace, such as
    // "net/ipv4/ping_group_range".
    void scannerSysctl(const std::string& key, const std::string& value) const;

private:
    std::string hostNamespace(std::size_t host) const;
    void teardown();

    std::string prefix_;
    std::string scanner_;
    std::vector<Host> hosts_;
    bool sink_ = false;
    std::vector<int> listeners_;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
};

} // namespace vardolin::testnet
