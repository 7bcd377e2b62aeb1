// The first tab, "IP配置".
#pragma once

#include <QWidget>

namespace vardolin::gui {

// Builds the first tab's content.
QWidget* IpsettingWindow();

// Re-reads the presets and brings the preset captions and the save selector
// up to date.
void Flushipconfig();

} // namespace vardolin::gui
