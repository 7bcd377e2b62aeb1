// The adapter operations as the first tab calls them.
#pragma once

#include <QString>
#include <QStringList>

namespace vardolin::gui {

// The adapter lines for the selector.
QStringList getnetcard();
// Records the picked adapter and fills the form with its current settings.
void netcardput(const QString& text);
// Applies the form's static settings to the chosen adapter.
void Ipset();
// Switches the chosen adapter to DHCP.
void Setdhcp();

} // namespace vardolin::gui
