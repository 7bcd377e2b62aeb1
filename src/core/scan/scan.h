// The IP scanner's core: checking a scan's inputs into a plan, running the
// plan's probes under the rate limit, and name lookup.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vardolin::scan {

// The scan modes, as the mode radio group names them.
inline constexpr std::string_view kModePing = "ping(2-3次随机)";
inline constexpr std::string_view kModeCommonPorts =
    "常用端口(21,22,23,80,443,1080,1433,1521,3306,3389,8080)";
inline constexpr std::string_view kModeCustomPorts = "自定义端口";
// The ports of the common-ports mode, in probe order.
inline constexpr std::string_view nameports = "21,22,23,80,443,1433,1080,1521,3306,3389,8080";

enum class Mode { Ping, CommonPorts, CustomPorts };

// The output box of a scan: the start text, the probes' lines (each with a
// line feed), then the end line once runScan has returned.
inline constexpr std::string_view kScanStartText = "开始扫描:\n";
inline constexpr std::string_view kScanEndLine = "扫描结束.";
// The line a ping scan shows once when the system lets it send no echo at all.
inline constexpr std::string_view kPingNeedsAdmin = "ping失败:需要管理员权限";

// What a scan probes: addresses in list order and, in the port modes, the
// ports of every address in list order.
struct ScanPlan {
    Mode mode = Mode::Ping;
    std::vector<std::string> ips;
    std::vector<std::string> ports;
};

// An input error: the message for the output box, and whether the port
// entry is enabled again afterwards.
struct PlanError {
    std::string message;
    bool enablePortentry = false;
};

// Checks the inputs in order and lists addresses and ports. A plan with an
// empty port list is no error: it starts no probe.
std::variant<ScanPlan, PlanError> planScan(std::string_view ipfirst, std::string_view iplast,
                                           std::string_view selectradio,
                                           std::string_view portText);

// Starts the plan's probes in list order, at most `limit` starts and then a
// one-second pause before each further group (`limit` 500: no limit), and
// returns when every probe has ended (a TCP probe within a second, a ping
// probe at its third reply or a second after its last echo), or soon after
// `stop` is requested. Every result line (without a line feed) goes to
// `onLine`, from another thread, one call at a time; none comes after the
// return, so the caller's end line is always last.
void runScan(const ScanPlan& plan, int limit, const std::function<void(std::string)>& onLine,
             std::stop_token stop);

// A name lookup: the addresses in the resolver's order, or the error text.
struct LookupResult {
    bool ok = false;
    std::vector<std::string> addresses;
    std::string error; // names the host and the reason
};

// Resolves a host name to all its IPv4 and IPv6 addresses; an address text
// gives itself without a query.
LookupResult resolveHost(std::string_view name, std::stop_token stop = {});

} // namespace vardolin::scan
