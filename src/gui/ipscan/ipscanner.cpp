#include "gui/ipscan/ipscanner.h"

namespace vardolin::gui {

QWidget* IpScannerWindow() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ipscanner"));
    return w;
}

} // namespace vardolin::gui
