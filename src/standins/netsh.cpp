// Stand-in for the Windows netsh, for the commands the program runs:
//   interface ip show dnsservers [interface]   the DNS servers of /etc/resolv.conf
//   interface ip set address ..., interface ipv4 set address ...,
//   interface ip set dns ..., interface ip add dns ...
// The set commands need the right to change network settings: without it
// they print the system's refusal, as netsh does for an ordinary user.
#include "core/netcmd/netcmd.h"
#include "core/shell/ipcheck.h"
#include "standins/console.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vardolin;
using namespace vardolin::standin;

namespace {

// The IPv4 name servers, in the order the resolver uses them.
std::vector<std::string> nameServers() {
    std::vector<std::string> servers;
    std::ifstream conf("/etc/resolv.conf");
    std::string line;
    while (std::getline(conf, line)) {
        std::istringstream fields(line);
        std::string keyword, server;
        if (fields >> keyword >> server && keyword == "nameserver") {
            const auto address = parseAddressText(server);
            if (address && !address->v6)
                servers.push_back(server);
        }
    }
    return servers;
}

void showDnsServers(const platform::NetworkInterface& i, const std::vector<std::string>& servers) {
    print("\r\n接口 \"" + i.name + "\" 的配置\r\n");
    const std::string heading = "    静态配置的 DNS 服务器:            ";
    if (servers.empty()) {
        print(heading + "无\r\n");
    } else {
        print(heading + servers[0] + "\r\n");
        for (std::size_t k = 1; k < servers.size(); ++k)
            print(std::string(42, ' ') + servers[k] + "\r\n");
    }
    print("    用哪个前缀注册:                   只是主要\r\n\r\n");
}

int usage() {
    print("用法: netsh interface ip show dnsservers [接口]\r\n"
          "      netsh interface ip set address <接口> source=static|dhcp ...\r\n"
          "      netsh interface ip set dns <接口> static <地址>|dhcp\r\n"
          "      netsh interface ip add dns <接口> addr =<地址> index = 2\r\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4 || args[0] != "interface" || (args[1] != "ip" && args[1] != "ipv4"))
        return usage();
    const std::string verb = args[2] + " " + args[3];

    if (verb == "show dnsservers" && args.size() <= 5) {
        const auto servers = nameServers();
        if (args.size() == 4) {
            for (const auto& i : interfaces())
                showDnsServers(i, servers);
            return 0;
        }
        const auto chosen = findInterface(args[4]);
        if (!chosen) {
            print("文件名、目录名或卷标语法不正确。\r\n\r\n");
            return 1;
        }
        showDnsServers(*chosen, servers);
        return 0;
    }

    if ((verb == "set address" || verb == "set dns" || verb == "add dns") && args.size() >= 5) {
        if (!mayChangeNetworkSettings()) {
            print(kAdminRequiredText);
            return 1;
        }
        print("在本系统上更改网络设置尚未实现,未做任何更改。\r\n");
        return 1;
    }
    return usage();
}
