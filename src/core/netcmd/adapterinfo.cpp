// Listing the adapters and loading the chosen one's current settings.
#include "core/netcmd/charset.h"
#include "core/netcmd/fields.h"
#include "core/netcmd/netcmd.h"
#include "core/shell/ipcheck.h"

#include <algorithm>

namespace vardolin {
namespace {

bool isLoopbackAddress(const platform::InterfaceAddress& a) {
    if (!a.v6)
        return a.address[0] == 127;
    return std::all_of(a.address.begin(), a.address.begin() + 15, [](auto b) { return b == 0; }) &&
           a.address[15] == 1;
}

std::string addressText(const platform::InterfaceAddress& a) {
    AddressBytes bytes;
    bytes.v6 = a.v6;
    bytes.bytes = a.address;
    return formatAddress(bytes);
}

} // namespace

AdapterQuery systemAdapters() {
    AdapterQuery query;
    query.list = [](std::string& error) { return platform::listInterfaces(error); };
    query.addresses =
        [](std::int64_t index,
           std::string& error) -> std::optional<std::vector<platform::InterfaceAddress>> {
        const auto list = platform::listInterfaces(error);
        if (!list)
            return std::nullopt;
        for (const auto& i : *list) {
            if (i.index == index)
                return i.addresses;
        }
        error = "没有索引为 " + std::to_string(index) + " 的网卡";
        return std::nullopt;
    };
    return query;
}

std::string adapterLine(std::int64_t index, const std::string& name, bool up) {
    return std::to_string(index) + "        " + name + "        " + (up ? "UP" : "DOWN");
}

std::string adapterKey(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

std::optional<std::int64_t> parseAdapterIndex(std::string_view key, std::string& error) {
    std::string_view digits = key;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!allDigits) {
        error = "\"" + std::string(key) + "\" 不是十进制整数";
        return std::nullopt;
    }
    // Read as the negative number, whose range is one larger.
    std::int64_t value = 0;
    bool inRange = true;
    for (char c : digits) {
        const int d = c - '0';
        if (value < (INT64_MIN + d) / 10) {
            inRange = false;
            break;
        }
        value = value * 10 - d;
    }
    if (inRange && !negative && value == INT64_MIN)
        inRange = false;
    if (!inRange) {
        error = "\"" + std::string(key) + "\" 超出整数范围";
        return std::nullopt;
    }
    return negative ? value : -value;
}

std::pair<std::string, std::string> pickDnsServers(std::string_view listing) {
    std::string primary;
    std::string secondary;
    const std::vector<std::string> fields = splitFields(listing);
    for (const std::string& field : fields) {
        if (IPcheck(field)) {
            primary = field;
            break;
        }
    }
    for (const std::string& field : fields) {
        if (IPcheck(field) && field != primary) {
            secondary = field;
            break;
        }
    }
    return {primary, secondary};
}

std::string gatewayFromRouteTable(std::string_view table) {
    std::string gateway;
    std::size_t start = 0;
    while (start <= table.size()) {
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::vector<std::string> fields = splitFields(table.substr(start, end - start));
        if (fields.size() >= 3 && fields[0] == "0.0.0.0" && fields[1] == "0.0.0.0")
            gateway = fields[2];
        start = end + 1;
    }
    return gateway;
}

std::string dnsListCmd(std::string_view index) {
    return "netsh interface ip show dnsservers " + std::string(index);
}

std::vector<std::string> getnetcard(NetcmdContext& ctx) {
    std::string error;
    const auto interfaces = ctx.adapters.list(error);
    if (!interfaces) {
        ctx.message(std::string(msg::kListFailed) + " " + error + "\n");
        return {};
    }
    // One line per index, in the system's order; a later interface with the
    // same index takes the earlier one's place.
    std::vector<std::pair<std::int64_t, std::string>> lines;
    for (const auto& i : *interfaces) {
        if (i.loopback)
            continue;
        std::string line = adapterLine(i.index, i.name, i.up);
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const auto& entry) { return entry.first == i.index; });
        if (it != lines.end())
            it->second = std::move(line);
        else
            lines.emplace_back(i.index, std::move(line));
    }
    std::vector<std::string> result;
    for (auto& [index, line] : lines)
        result.push_back(std::move(line));
    return result;
}

void netcardput(const std::string& text, NetcmdContext& ctx) {
    IpForm& form = *ctx.form;
    AdapterSelection& selection = *ctx.selection;
    form.clear();
    std::string error;
    const auto interfaces =
        ctx.adapters.list(error).value_or(std::vector<platform::NetworkInterface>{});
    const std::string key = adapterKey(text);
    if (!interfaces.empty()) {
        const auto index = parseAdapterIndex(key, error);
        if (!index) {
            ctx.message(std::string(msg::kBadAdapterKey) + error);
            return;
        }
        selection.netcardindex = key;
        for (const auto& i : interfaces) {
            if (i.index != *index)
                continue;
            selection.netcardname = i.name;
            const auto addresses = ctx.adapters.addresses(i.index, error);
            if (!addresses) {
                ctx.message(std::string(msg::kAddressesFailed));
                return;
            }
            for (const auto& a : *addresses) {
                if (!a.mask || isLoopbackAddress(a))
                    continue;
                form.setText(FormField::IP, addressText(a));
                form.setText(FormField::MASK, formatIpv4(a.mask->data()));
            }
        }
    }
    const CommandOutcome listing =
        ctx.run("cmd", interpreterArguments(dnsListCmd(selection.netcardindex)));
    const auto [primary, secondary] = pickDnsServers(ConvertByte2String(listing.output, kGB18030));
    if (!primary.empty())
        form.setText(FormField::DNS1, primary);
    if (!secondary.empty())
        form.setText(FormField::DNS2, secondary);
    form.setText(FormField::GETWAY, getgateway(ctx));
}

std::string getgateway(NetcmdContext& ctx) {
    const CommandOutcome route = ctx.run("route", {"print", "0.0.0.0"});
    if (route.failed)
        ctx.message(std::string(msg::kGatewayFailed));
    return gatewayFromRouteTable(route.output);
}

} // namespace vardolin
