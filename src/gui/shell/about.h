#pragma once

#include <QString>
#include <QWidget>

namespace vardolin::gui {

// The text of the About tab, every line ended by a line break.
QString aboutText();
// The About tab: one label, leading-aligned, unwrapped, not editable.
QWidget* AboutWindow();

} // namespace vardolin::gui
