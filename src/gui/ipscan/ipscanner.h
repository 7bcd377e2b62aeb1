// The second tab, "IP扫描".
#pragma once

#include <QWidget>

namespace vardolin::gui {

// Builds the scanner tab's content.
QWidget* IpScannerWindow();

} // namespace vardolin::gui
