#include "gui/ipscan/dnslookup.h"

#include "core/scan/scan.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

namespace vardolin::gui {

std::optional<QStringList> Dnslookup(const QString& str) {
    const std::string name = str.toStdString();
    scan::LookupResult result;
    if (!runLongStep([&](std::stop_token stop) { result = scan::resolveHost(name, stop); }))
        return std::nullopt; // the program is quitting
    if (!result.ok) {
        IpscannerOutPut(QStringLiteral("域名解析错误:") + QString::fromStdString(result.error));
        return std::nullopt;
    }
    QStringList addresses;
    for (const std::string& address : result.addresses)
        addresses << QString::fromStdString(address);
    return addresses;
}

} // namespace vardolin::gui
