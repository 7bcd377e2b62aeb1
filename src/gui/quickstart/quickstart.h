// The quick-start list and its configuration window.
#pragma once

#include <QWidget>

namespace vardolin::gui {

// Creates the quick-start list (eight rows driven by the row-count,
// row-creation and row-update callbacks).
QWidget* makeQslist();
// Runs the row update again for every row shown.
void refreshQslist();
// Opens a quick-start configuration window.
void qsconfigwindows();

} // namespace vardolin::gui
