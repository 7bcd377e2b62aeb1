// What the quick-start windows share.
#pragma once

#include <QSize>
#include <QWidget>

namespace vardolin::gui {

inline constexpr const char* kQsconfigTitle = "快速启动配置窗口";

// Gives a new top-level window the quick-start title, the size and the middle
// of the screen, and shows it. It is deleted when closed.
void showQuickstartWindow(QWidget* window, QSize size);

} // namespace vardolin::gui
