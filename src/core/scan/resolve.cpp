#include "core/scan/scan.h"
#include "core/shell/ipcheck.h"
#include "platform/netprobe.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vardolin::scan {
namespace {

// IPv4 dotted, IPv6 in RFC 5952 form, an IPv4-mapped address as its IPv4.
std::string addressText(bool v6, const std::array<std::uint8_t, 16>& bytes) {
    if (!v6)
        return formatIpv4(bytes.data());
    const bool mapped = std::all_of(bytes.begin(), bytes.begin() + 10,
                                    [](std::uint8_t b) { return b == 0; }) &&
                        bytes[10] == 0xff && bytes[11] == 0xff;
    return mapped ? formatIpv4(bytes.data() + 12) : formatIpv6(bytes);
}

LookupResult failed(std::string_view name, std::string_view reason) {
    LookupResult result;
    result.error = "lookup " + std::string(name) + ": " + std::string(reason);
    return result;
}

} // namespace

LookupResult resolveHost(std::string_view name, std::stop_token stop) {
    if (const auto address = parseAddressText(name)) {
        LookupResult result;
        result.ok = true;
        result.addresses.push_back(addressText(address->v6, address->bytes));
        return result;
    }
    if (name.empty())
        return failed(name, "no host name given");

    // The system resolver cannot be interrupted: it answers on a thread of its
    // own, which a stop leaves behind to finish alone.
    struct Shared {
        std::mutex mutex;
        std::condition_variable_any answered;
        std::optional<platform::ResolveResult> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, host = std::string(name)] {
        auto result = platform::resolveName(host);
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->answered.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->answered.wait(lock, stop, [&] { return shared->result.has_value(); }))
        return failed(name, "lookup cancelled");

    const platform::ResolveResult& resolved = *shared->result;
    if (!resolved.ok)
        return failed(name, resolved.error);
    if (resolved.addresses.empty())
        return failed(name, "no addresses");
    LookupResult result;
    result.ok = true;
    for (const auto& address : resolved.addresses)
        result.addresses.push_back(addressText(address.v6, address.bytes));
    return result;
}

} // namespace vardolin::scan
