#include "gui/ipsetting/netcommands.h"

namespace vardolin::gui {

QStringList getnetcard() { return {}; }
void netcardput(const QString&) {}
void Ipset() {}
void Setdhcp() {}

} // namespace vardolin::gui
