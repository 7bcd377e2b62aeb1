// The second tab, "IP扫描": address range, rate limit, scan mode, port list,
// the start and reset buttons, the DNS row and the output box.
#pragma once

#include <QString>
#include <QWidget>

namespace vardolin::gui {

// Builds the scanner tab's content and connects its handlers. Called once.
QWidget* IpScannerWindow();

// The chosen scan mode's text, empty when no mode is chosen.
const QString& selectradio();

// Change handler of the mode group: the chosen option's text, or the empty
// text when the selection was cleared. Only the custom-ports mode leaves the
// port entry usable.
void radioWrapChanged(const QString& text);

// Empties the two address entries and shows "重置".
void resetconfig();

// Tap handlers of "清空表单", "开始扫描" and "开始解析".
void resetbuttonTapped();
void startbuttonTapped();
void dnslookupbtnTapped();

} // namespace vardolin::gui
