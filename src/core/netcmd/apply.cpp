// Applying static or DHCP settings to the chosen adapter.
#include "core/netcmd/charset.h"
#include "core/netcmd/netcmd.h"
#include "core/shell/ipcheck.h"

#include <algorithm>

namespace vardolin {
namespace {

using namespace std::chrono_literals;

std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

// The end of a successful run: the adapter's new settings back into the form.
void reload(NetcmdContext& ctx) {
    ctx.message(std::string(msg::kSucceeded));
    if (!ctx.pause(1s))
        return;
    netcardput(ctx.selection->netcardindex, ctx);
    ctx.message(std::string(msg::kDone));
}

bool adapterChosen(NetcmdContext& ctx) {
    if (ctx.selection->netcardname.empty()) {
        ctx.message(std::string(msg::kNoAdapter));
        return false;
    }
    return true;
}

struct Step {
    std::string line;
    std::chrono::milliseconds pause;
};

// What Ipset and Setdhcp do once their input is checked: the command lines
// run through the interpreter in order, each followed by its wait, and the
// first one's output judged. A wait cut short ends it there.
void applySteps(NetcmdContext& ctx, const std::vector<Step>& steps,
                Verdict (*judge)(std::string_view)) {
    ctx.message(std::string(msg::kRunning));
    std::string firstOutput;
    for (const Step& step : steps) {
        std::string output = ctx.run("cmd", interpreterArguments(step.line)).output;
        if (&step == &steps.front())
            firstOutput = std::move(output);
        if (!ctx.pause(step.pause))
            return;
    }
    const Verdict verdict = judge(ConvertByte2String(firstOutput, kGB18030));
    if (verdict == Verdict::AdminRequired)
        ctx.message(std::string(msg::kAdminRequired));
    else if (verdict == Verdict::Success)
        reload(ctx);
}

} // namespace

std::string setipCmd(std::string_view index, std::string_view ip, std::string_view mask,
                     std::string_view gateway) {
    return join({"netsh interface ip set address ", index, " source=static addr=", ip,
                 " mask=", mask, " gateway=", gateway});
}

std::string dns1cmd(std::string_view index, std::string_view dns1) {
    return join({"netsh interface ip set dns ", index, " static ", dns1});
}

std::string dns2cmd(std::string_view index, std::string_view dns2) {
    return join({"netsh interface ip add dns ", index, " addr =", dns2, " index = 2"});
}

std::string dhcpCmd1(std::string_view index) {
    return join({"netsh interface ipv4 set address ", index, " source=dhcp"});
}

std::string dhcpCmd2(std::string_view index) {
    return join({"netsh interface ip set dns ", index, " dhcp"});
}

Verdict judgeStaticOutput(std::string_view text) {
    if (text == kAdminRequiredText)
        return Verdict::AdminRequired;
    if (text == kEmptyLineText)
        return Verdict::Success;
    return Verdict::Other;
}

Verdict judgeDhcpOutput(std::string_view text) {
    if (text == kDhcpAlreadyEnabledText)
        return Verdict::Success;
    return judgeStaticOutput(text);
}

bool isPlainCommandValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == ':';
    });
}

void Ipset(NetcmdContext& ctx) {
    if (!adapterChosen(ctx))
        return;
    const IpForm& form = *ctx.form;
    const std::string ip = form.text(FormField::IP);
    const std::string mask = form.text(FormField::MASK);
    const std::string gateway = form.text(FormField::GETWAY);
    const std::string dns1 = form.text(FormField::DNS1);
    const std::string dns2 = form.text(FormField::DNS2);
    if (!IPcheck(ip)) {
        ctx.message(std::string(msg::kBadIp));
        return;
    }
    if (!IPcheck(mask)) {
        ctx.message(std::string(msg::kBadMask));
        return;
    }
    if (!IPcheck(gateway))
        ctx.message(std::string(msg::kBadGateway));
    // The gateway and DNS texts go into command lines that the interpreter
    // parses; only texts that it cannot read as its own syntax may go there.
    if (!isPlainCommandValue(gateway) || !isPlainCommandValue(dns1) || !isPlainCommandValue(dns2)) {
        ctx.message(std::string(msg::kUnsafeValue));
        return;
    }
    const std::string& index = ctx.selection->netcardindex;
    applySteps(ctx,
               {{setipCmd(index, ip, mask, gateway), 2s},
                {dns1cmd(index, dns1), 2s},
                {dns2cmd(index, dns2), 1s}},
               judgeStaticOutput);
}

void Setdhcp(NetcmdContext& ctx) {
    if (!adapterChosen(ctx))
        return;
    const std::string& index = ctx.selection->netcardindex;
    applySteps(ctx, {{dhcpCmd1(index), 2s}, {dhcpCmd2(index), 2s}}, judgeDhcpOutput);
}

} // namespace vardolin
