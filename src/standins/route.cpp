// Stand-in for the Windows route utility: "route print [destination]" shows
// the machine's IPv4 routes from /proc/net/route as a Windows route table.
#include "core/shell/ipcheck.h"
#include "standins/console.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vardolin;
using namespace vardolin::standin;

namespace {

constexpr const char* kRule =
    "===========================================================================\r\n";

struct Route {
    std::string device;
    std::string destination;
    std::string gateway; // empty: on the link
    std::string mask;
    unsigned metric = 0;
};

// /proc/net/route holds addresses as hexadecimal numbers in host order,
// which on every Linux system is the order the bytes have in memory.
std::string addressFromHex(const std::string& hex) {
    const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return formatIpv4(bytes);
}

std::vector<Route> routes() {
    constexpr unsigned kRouteUp = 0x1;
    constexpr unsigned kRouteGateway = 0x2;
    std::vector<Route> list;
    std::ifstream table("/proc/net/route");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> device >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        try {
            const unsigned flagBits = std::stoul(flags, nullptr, 16);
            if (!(flagBits & kRouteUp))
                continue;
            Route r;
            r.device = device;
            r.destination = addressFromHex(destination);
            r.mask = addressFromHex(mask);
            if (flagBits & kRouteGateway)
                r.gateway = addressFromHex(gateway);
            r.metric = static_cast<unsigned>(std::stoul(metric));
            list.push_back(r);
        } catch (const std::exception&) {
            continue;
        }
    }
    return list;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

std::string macOf(const std::string& device) {
    std::ifstream file("/sys/class/net/" + device + "/address");
    std::string mac;
    std::getline(file, mac);
    for (char& c : mac) {
        if (c == ':')
            c = ' ';
    }
    return mac == "00 00 00 00 00 00" ? "" : mac;
}

void printInterfaceList(const std::vector<platform::NetworkInterface>& interfaces) {
    print(kRule);
    print("接口列表\r\n");
    for (const auto& i : interfaces) {
        std::string entry = std::to_string(i.index) + "...";
        const std::string mac = macOf(i.name);
        if (!mac.empty())
            entry += mac + " ";
        entry += std::string(entry.size() < 30 ? 30 - entry.size() : 0, '.');
        print("  " + entry + i.name + "\r\n");
    }
    print(kRule);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "print" || args.size() > 2 ||
        (args.size() == 2 && !IPcheck(args[1]))) {
        print("用法: route print [目标]\r\n");
        return 1;
    }
    const std::string wanted = args.size() == 2 ? args[1] : "";
    const auto interfaces = standin::interfaces();

    printInterfaceList(interfaces);
    print("\r\nIPv4 路由表\r\n");
    print(kRule);
    print("活动路由:\r\n");
    print("网络目标        网络掩码          网关       接口   跃点数\r\n");
    bool any = false;
    for (const Route& r : routes()) {
        if (!wanted.empty() && r.destination != wanted)
            continue;
        std::string interfaceAddress = "0.0.0.0";
        for (const auto& i : interfaces) {
            if (i.name == r.device)
                interfaceAddress = firstIpv4(i);
        }
        print(rightAligned(r.destination, 17) + rightAligned(r.mask, 17) +
              rightAligned(r.gateway.empty() ? "在链路上" : r.gateway, 17) +
              rightAligned(interfaceAddress, 17) + rightAligned(std::to_string(r.metric), 6) +
              "\r\n");
        any = true;
    }
    if (!any)
        print("  无\r\n");
    print(kRule);
    print("永久路由:\r\n  无\r\n");
    std::fflush(stdout);
    return 0;
}
