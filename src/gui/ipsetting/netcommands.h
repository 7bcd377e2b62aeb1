// The adapter operations as the first tab calls them.
#pragma once

#include "core/netcmd/netcmd.h"
#include "core/shell/pause.h"

#include <QString>
#include <QStringList>
#include <string>

namespace vardolin::gui {

// The adapter lines for the selector.
QStringList getnetcard();
// Records the picked adapter and fills the form with its current settings.
void netcardput(const QString& text);
// Applies the form's static settings to the chosen adapter.
void Ipset();
// Switches the chosen adapter to DHCP.
void Setdhcp();

// The chosen adapter (netcardindex, netcardname): set by netcardput, read by
// Ipset and Setdhcp.
AdapterSelection& selectedAdapter();

// Where the console programs are looked up first; empty (the default) means
// the system's own. Tests hand in a directory of fixture programs.
void setCommandDirectory(const std::string& dir);
// The pauses of Ipset and Setdhcp; sleepFor unless a test hands in another.
void setPauseFunction(PauseFunction pause);

} // namespace vardolin::gui
