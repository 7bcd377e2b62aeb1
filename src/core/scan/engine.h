// The scan engine's parts: probes on an Asio io_context, and the starter that
// paces them, caps how many are open at once and waits for the last one.
#pragma once

#include "core/scan/pacer.h"
#include "core/scan/scan.h"

#include <asio/io_context.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace vardolin::scan {

// What a probe ends with: its result line (empty: none), and whether it found
// no way at all to send echoes.
struct ProbeResult {
    std::string line;
    bool noEchoFacility = false;
};

// Called once per probe, on the engine's thread, unless the probe is cancelled.
using ProbeFinish = std::function<void(ProbeResult)>;

class Probe {
public:
    virtual ~Probe() = default;
    // Ends the probe at once and quietly: its finish is never called.
    virtual void cancel() = 0;
};

// Everything a probe runs on; used on the engine's thread only.
struct ProbeContext {
    asio::io_context& io;
    std::mt19937_64& random;
    bool allowRawPing = true;
};

std::shared_ptr<Probe> startPinger(ProbeContext& context, const std::string& ip,
                                   ProbeFinish finish);
std::shared_ptr<Probe> startPortscan(ProbeContext& context, const std::string& ip,
                                     const std::string& port, ProbeFinish finish);

// The ping line and the TCP line.
std::string pingLine(const std::string& ip, int sent, int received, std::int64_t meanRoundTrip);
std::string openLine(const std::string& ip, const std::string& port);

// The port number of a port text that is decimal digits only, up to 65535.
std::optional<std::uint16_t> endpointPort(const std::string& port);

// Probes of a scan, numbered in start order: for the port modes, all ports of
// the first address, then all of the second, and so on.
struct ProbeTarget {
    std::size_t index = 0;
    const std::string* ip = nullptr;
    const std::string* port = nullptr; // nullptr for a ping probe
};

using ProbeLauncher =
    std::function<std::shared_ptr<Probe>(ProbeContext&, const ProbeTarget&, ProbeFinish)>;

struct EngineOptions {
    PauseFor pause;           // the rate limit's pauses; empty: real sleeps
    std::size_t maxOpen = 0;  // probes open at once; 0: from the socket budget
    bool allowRawPing = true; // false: unprivileged echo facilities only
    ProbeLauncher launch;     // empty: the real probes
    std::function<void(const ProbeTarget&)> onStart; // sees each start as it is made
};

void runScan(const ScanPlan& plan, int limit, const std::function<void(std::string)>& onLine,
             std::stop_token stop, const EngineOptions& options);

} // namespace vardolin::scan
