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

// Runs a command line through the interpreter and waits `pause` after it;
// false when the wait was cut short.
bool runAndPause(NetcmdContext& ctx, const std::string& line, std::chrono::milliseconds pause,
                 std::string& output) {
    output = ctx.run("cmd", interpreterArguments(line)).output;
    return ctx.pause(pause);
}

// The end of a successful run: the adapter's new settings back into the form.
void reload(NetcmdContext& ctx) {
    ctx.message(std::string(msg::kSucceeded));
    if (!ctx.pause(1s))
        return;
    netcardput(ctx.selection->netcardindex, ctx);
    ctx.message(std::string(msg::kDone));
}

void report(NetcmdContext& ctx, Verdict verdict) {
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
    if (ctx.selection->netcardname.empty()) {
        ctx.message(std::string(msg::kNoAdapter));
        return;
    }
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
    ctx.message(std::string(msg::kRunning));
    const std::string& index = ctx.selection->netcardindex;
    std::string setipText;
    std::string ignored;
    if (!runAndPause(ctx, setipCmd(index, ip, mask, gateway), 2s, setipText) ||
        !runAndPause(ctx, dns1cmd(index, dns1), 2s, ignored) ||
        !runAndPause(ctx, dns2cmd(index, dns2), 1s, ignored))
        return;
    report(ctx, judgeStaticOutput(ConvertByte2String(setipText, kGB18030)));
}

void Setdhcp(NetcmdContext& ctx) {
    if (ctx.selection->netcardname.empty()) {
        ctx.message(std::string(msg::kNoAdapter));
        return;
    }
    ctx.message(std::string(msg::kRunning));
    const std::string& index = ctx.selection->netcardindex;
    std::string dhcpText;
    std::string ignored;
    if (!runAndPause(ctx, dhcpCmd1(index), 2s, dhcpText) ||
        !runAndPause(ctx, dhcpCmd2(index), 2s, ignored))
        return;
    report(ctx, judgeDhcpOutput(ConvertByte2String(dhcpText, kGB18030)));
}

} // namespace vardolin
