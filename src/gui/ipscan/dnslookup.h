// Looking up a host name's addresses from the scanner tab.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vardolin::gui {

// The addresses of the host name `str`, IPv4 and IPv6, in the resolver's
// order; an address text gives itself. The lookup runs as a long step. On
// failure "域名解析错误:" and the reason are shown in the scanner's output box
// and the result is empty.
std::optional<QStringList> Dnslookup(const QString& str);

} // namespace vardolin::gui
