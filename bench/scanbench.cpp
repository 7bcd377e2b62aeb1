// The scanner benchmark's driver.
//
//   vardolin_scanbench net HOSTS TRUTHDIR [SINKPREFIX]
//       Builds the benchmark network: HOSTS host namespaces (every tenth one,
//       counting from the tenth, silent; every third one listening on two of
//       the common ports), writes the truth to TRUTHDIR/live and TRUTHDIR/open,
//       prints "ready <scanner namespace>" and holds the network until its
//       standard input closes.
//   vardolin_scanbench scan MODE FIRST LAST [PORTS]
//       Runs one scan with no rate limit, as the scanner tab would (MODE is
//       ping, common or custom), and prints its lines.
#include "core/scan/scan.h"
#include "testnet.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace {

using vardolin::testnet::Host;
using vardolin::testnet::TestNet;

constexpr const char* kCommon[] = {"21",   "22",   "23",   "80",   "443", "1433",
                                   "1080", "1521", "3306", "3389", "8080"};

int holdNetwork(int hostCount, const std::string& truthDir, const std::string& sink) {
    if (const std::string reason = TestNet::unavailableReason(); !reason.empty()) {
        std::cerr << reason << "\n";
        return 2;
    }
    std::vector<Host> hosts(static_cast<std::size_t>(hostCount));
    std::ofstream live(truthDir + "/live"), open(truthDir + "/open");
    for (int k = 0; k < hostCount; ++k) {
        Host& host = hosts[static_cast<std::size_t>(k)];
        host.answers = k % 10 != 9;
        if (k % 3 == 0) {
            std::set<std::string> ports{kCommon[k % 11], kCommon[(k * 7 + 3) % 11]};
            for (const auto& port : ports) {
                host.listen.push_back(static_cast<std::uint16_t>(std::stoi(port)));
                if (host.answers)
                    open << TestNet::address(static_cast<std::size_t>(k)) << ":" << port << "\n";
            }
        }
        if (host.answers)
            live << TestNet::address(static_cast<std::size_t>(k)) << "\n";
    }
    live.close();
    open.close();
    TestNet net(std::move(hosts), sink);
    std::cout << "ready " << net.scannerNamespace() << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    return 0;
}

int scan(const std::string& mode, const std::string& first, const std::string& last,
         const std::string& ports) {
    using namespace vardolin::scan;
    const std::string_view modeText = mode == "ping"     ? kModePing
                                      : mode == "common" ? kModeCommonPorts
                                                         : kModeCustomPorts;
    auto planned = planScan(first, last, modeText, ports);
    if (auto* error = std::get_if<PlanError>(&planned)) {
        std::cerr << error->message << "\n";
        return 2;
    }
    std::mutex mutex;
    std::size_t lines = 0;
    runScan(std::get<ScanPlan>(planned), 500,
            [&](std::string line) {
                std::lock_guard lock(mutex);
                ++lines;
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fputc('\n', stdout);
            },
            {});
    std::fflush(stdout);
    std::cerr << lines << " lines\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "net")
            return holdNetwork(std::stoi(args[1]), args[2], args.size() > 3 ? args[3] : "");
        if (args.size() >= 4 && args[0] == "scan")
            return scan(args[1], args[2], args[3], args.size() > 4 ? args[4] : "");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: vardolin_scanbench net HOSTS TRUTHDIR [SINKPREFIX]\n"
                 "       vardolin_scanbench scan ping|common|custom FIRST LAST [PORTS]\n";
    return 2;
}
