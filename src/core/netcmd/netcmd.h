// The adapter operations: listing the adapters, loading the chosen adapter's
// current settings into the form, and applying static or DHCP settings
// through the system's netsh. The operations reach the outside world only
// through NetcmdContext, so that tests hand in fakes.
#pragma once

#include "core/netcmd/runcommand.h"
#include "platform/adapters.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardolin {

// Texts the console programs print on a Simplified Chinese system.
inline constexpr std::string_view kAdminRequiredText = "请求的操作需要提升(作为管理员运行)。\n\r\n";
inline constexpr std::string_view kEmptyLineText = "\r\n";
inline constexpr std::string_view kDhcpAlreadyEnabledText = "已在此接口上启用 DHCP。\r\n\r\n";

// The program's messages.
namespace msg {
inline constexpr std::string_view kListFailed = "获取网卡参数错误";
inline constexpr std::string_view kBadAdapterKey = "网卡ID获取失败:";
inline constexpr std::string_view kAddressesFailed = "网卡IP地址获取失败";
inline constexpr std::string_view kGatewayFailed = "获取网关错误.";
inline constexpr std::string_view kNoAdapter = "请选择网卡.";
inline constexpr std::string_view kBadIp = "IP地址配置错误,请检查.";
inline constexpr std::string_view kBadMask = "子网掩码配置错误,请检查.";
inline constexpr std::string_view kBadGateway = "网关配置错误,继续执行,请检查.";
inline constexpr std::string_view kUnsafeValue = "网关或DNS配置包含非法字符,请检查.";
inline constexpr std::string_view kRunning = "命令正在执行.";
inline constexpr std::string_view kAdminRequired = "请使用管理员模式运行.";
inline constexpr std::string_view kSucceeded = "命令执行成功,正在获取新IP";
inline constexpr std::string_view kDone = "命令执行完成";
} // namespace msg

// The five entries of the IP form.
enum class FormField { IP, MASK, GETWAY, DNS1, DNS2 };

class IpForm {
public:
    virtual ~IpForm() = default;
    virtual std::string text(FormField field) const = 0;
    // Sets the entry's text and has it redrawn.
    virtual void setText(FormField field, const std::string& text) = 0;
    // Empties the five entries (ClearInPut).
    virtual void clear() = 0;
};

// The chosen adapter, shared by loading and applying.
struct AdapterSelection {
    // The decimal index as picked, the part of the adapter line before its
    // first space; names the interface in every netsh command.
    std::string netcardindex;
    // Non-empty once an adapter has been chosen.
    std::string netcardname;
};

struct AdapterQuery {
    std::function<std::optional<std::vector<platform::NetworkInterface>>(std::string& error)> list;
    std::function<std::optional<std::vector<platform::InterfaceAddress>>(std::int64_t index,
                                                                         std::string& error)>
        addresses;
};

// The system's interface list.
AdapterQuery systemAdapters();

// A fixed wait of a handler; false when it was cut short because the program
// is quitting, which ends the operation.
using Pause = std::function<bool(std::chrono::milliseconds)>;
using MessageSink = std::function<void(const std::string&)>;

struct NetcmdContext {
    CommandRunner run;
    AdapterQuery adapters;
    Pause pause;
    MessageSink message;
    IpForm* form = nullptr;
    AdapterSelection* selection = nullptr;
};

// "%d        %s        %s": index, eight spaces, name, eight spaces, UP/DOWN.
std::string adapterLine(std::int64_t index, const std::string& name, bool up);

// The selector's key: the part of the text before its first space.
std::string adapterKey(std::string_view text);

// Reads a key as a decimal integer with an optional sign; nullopt with
// `error` describing why not.
std::optional<std::int64_t> parseAdapterIndex(std::string_view key, std::string& error);

// Primary and secondary DNS server from the text of the DNS listing: the first
// field that is an address text, and the first one that differs from it.
std::pair<std::string, std::string> pickDnsServers(std::string_view listing);

// The gateway of the last line of a route table whose first two fields are
// "0.0.0.0" and that has a third field; empty when there is none.
std::string gatewayFromRouteTable(std::string_view table);

// Command lines run through the command interpreter.
std::string dnsListCmd(std::string_view index);
std::string setipCmd(std::string_view index, std::string_view ip, std::string_view mask,
                     std::string_view gateway);
std::string dns1cmd(std::string_view index, std::string_view dns1);
std::string dns2cmd(std::string_view index, std::string_view dns2);
std::string dhcpCmd1(std::string_view index);
std::string dhcpCmd2(std::string_view index);

// What the first command's decoded text says.
enum class Verdict { AdminRequired, Success, Other };
Verdict judgeStaticOutput(std::string_view text);
Verdict judgeDhcpOutput(std::string_view text);

// True when a value typed into the form can go into a command line that the
// interpreter parses without any character of it acting as the
// interpreter's syntax: empty, or ASCII letters, digits, "." and ":" only.
bool isPlainCommandValue(std::string_view value);

// The operations.
std::vector<std::string> getnetcard(NetcmdContext& ctx);
void netcardput(const std::string& text, NetcmdContext& ctx);
std::string getgateway(NetcmdContext& ctx);
void Ipset(NetcmdContext& ctx);
void Setdhcp(NetcmdContext& ctx);

} // namespace vardolin
