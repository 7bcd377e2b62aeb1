// Start-up and the main window.
#pragma once

#include <QWidget>

namespace vardolin::gui {

inline constexpr const char* kMainWindowTitle = "Vardolin    Ver.210818     For.Tobrekin";

// Performs start-up up to showing the main window: the shared widgets, the
// application icon, the theme, the three tabs, centring. The application
// object must exist; the caller then runs the event loop. Returns the main
// window (objectName "mainwindow"; its tab container is "tabs").
QWidget* startProgram();

} // namespace vardolin::gui
