#include "gui/quickstart/quickstart.h"

namespace vardolin::gui {

QWidget* makeQslist() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("Qslist"));
    return w;
}

void refreshQslist() {}

void qsconfigwindows() {}

} // namespace vardolin::gui
