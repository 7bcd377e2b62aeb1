// The program as a QtTest class builds it once, in initTestCase.
#pragma once

#include "gui/shell/mainwindow.h"

#include <QtTest>

namespace vardolin::testing {

// Builds the whole program into `window` and waits until the main window is
// on screen; false when it is not.
[[nodiscard]] inline bool startProgramShown(QWidget*& window) {
    window = gui::startProgram();
    return window && QTest::qWaitForWindowExposed(window);
}

} // namespace vardolin::testing
