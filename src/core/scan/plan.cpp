#include "core/scan/parse.h"
#include "core/scan/scan.h"
#include "core/shell/ipcheck.h"

#include <optional>

namespace vardolin::scan {
namespace {

std::optional<Mode> modeOf(std::string_view selectradio) {
    if (selectradio == kModePing)
        return Mode::Ping;
    if (selectradio == kModeCommonPorts)
        return Mode::CommonPorts;
    if (selectradio == kModeCustomPorts)
        return Mode::CustomPorts;
    return std::nullopt;
}

PlanError error(std::string_view message, bool enablePortentry = false) {
    return PlanError{std::string(message), enablePortentry};
}

} // namespace

std::variant<ScanPlan, PlanError> planScan(std::string_view ipfirst, std::string_view iplast,
                                           std::string_view selectradio,
                                           std::string_view portText) {
    const std::optional<Mode> mode = modeOf(selectradio);
    if (!mode)
        return error("请选择扫描方式");
    if (!IPcheck(ipfirst))
        return error("开始IP输入错误");
    if (!iplast.empty() && !IPcheck(iplast))
        return error("结束IP输入错误");
    if (!iplast.empty() && Ip2long(iplast) < Ip2long(ipfirst))
        return error("开始IP大于结束IP");
    const bool custom = *mode == Mode::CustomPorts;
    if (custom && portText.empty())
        return error("请输入扫描端口", true);

    ScanPlan plan;
    plan.mode = *mode;
    if (iplast.empty() || iplast == ipfirst) {
        plan.ips.emplace_back(ipfirst);
    } else {
        if (ipTableSize(ipfirst, iplast) > kMaxAddresses)
            return error(kTooManyAddresses);
        plan.ips = MakeIpTable(ipfirst, iplast);
    }
    if (*mode != Mode::Ping) {
        auto ports = Makeportslist(custom ? portText : nameports);
        if (auto* failure = std::get_if<PortListFailure>(&ports))
            return error(failure->message, custom);
        plan.ports = std::move(std::get<std::vector<std::string>>(ports));
    }
    return plan;
}

} // namespace vardolin::scan
