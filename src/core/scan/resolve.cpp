#include "core/scan/parse.h"
#include "core/scan/scan.h"
#include "core/shell/ipcheck.h"
#include "platform/netprobe.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vardolin::scan {
namespace {

std::string addressText(const platform::IpBytes& address) {
    AddressBytes bytes;
    bytes.v6 = address.v6;
    bytes.bytes = address.bytes;
    return plainAddressText(bytes);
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
        result.addresses.push_back(plainAddressText(*address));
        return result;
    }
    if (name.empty())
        return failed(name, "no host name given");
    if (stop.stop_requested())
        return failed(name, "lookup cancelled");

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
    // An answer that races with a stop still counts as cancelled: the caller
    // has stopped waiting for it.
    if (!shared->answered.wait(lock, stop, [&] { return shared->result.has_value(); }) ||
        stop.stop_requested())
        return failed(name, "lookup cancelled");

    const platform::ResolveResult& resolved = *shared->result;
    if (!resolved.ok)
        return failed(name, resolved.error);
    if (resolved.addresses.empty())
        return failed(name, "no addresses");
    LookupResult result;
    result.ok = true;
    for (const auto& address : resolved.addresses)
        result.addresses.push_back(addressText(address));
    return result;
}

} // namespace vardolin::scan
