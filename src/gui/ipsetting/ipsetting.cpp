#include "gui/ipsetting/ipsetting.h"

namespace vardolin::gui {

QWidget* IpsettingWindow() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ipsetting"));
    return w;
}

void Flushipconfig() {}

} // namespace vardolin::gui
