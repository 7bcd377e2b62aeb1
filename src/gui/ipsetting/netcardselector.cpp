#include "gui/ipsetting/netcardselector.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vardolin::gui {

NetcardSelector::NetcardSelector(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] { gone_.clear(); });
}

void NetcardSelector::replaceOptions(const QStringList& lines) {
    const QString shown = shownText();
    clear();
    addItems(lines);
    const int index = shown.isEmpty() ? -1 : findText(shown);
    setCurrentIndex(index);
    gone_ = index < 0 ? shown : QString();
    update();
}

QString NetcardSelector::shownText() const {
    return currentIndex() >= 0 ? currentText() : gone_;
}

void NetcardSelector::paintEvent(QPaintEvent* event) {
    if (currentIndex() >= 0 || gone_.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = gone_;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace vardolin::gui
