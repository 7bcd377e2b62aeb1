#include "gui/quickstart/rows.h"

#include "gui/ipsetting/configstore.h"
#include "gui/quickstart/quickstart.h"
#include "gui/shell/sinks.h"
#include "gui/shell/theme.h"
#include "platform/files.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>

namespace vardolin::gui {
namespace {

constexpr int kIconSide = 24;

} // namespace

QsIcon::QsIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(kIconSide, kIconSide);
}

void QsIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

QSize QsIcon::sizeHint() const {
    return {kIconSide, kIconSide};
}

void QsIcon::paintEvent(QPaintEvent*) {
    if (icon_.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize space = size() * ratio;
    QPixmap picture = icon_.pixmap(size(), ratio);
    if (picture.isNull())
        return;
    // QIcon never scales up; a small picture still fills the space.
    picture = picture.scaled(space, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    const QSizeF drawn = QSizeF(picture.size()) / ratio;
    const QPointF corner((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    QPainter(this).drawPixmap(corner, picture);
}

QsRow::QsRow(QWidget* parent)
    : QWidget(parent), icon(new QsIcon), name(new QLabel), open(new QPushButton("打开")) {
    setObjectName(QStringLiteral("qsrow"));
    icon->setObjectName(QStringLiteral("qsicon"));
    name->setObjectName(QStringLiteral("qsname"));
    open->setObjectName(QStringLiteral("qsopen"));
    // A long name is cut at the row's edge instead of widening the column.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMinimumWidth(0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon);
    layout->addWidget(name, 1);
    layout->addWidget(open);
    connect(open, &QPushButton::clicked, this, [this] {
        if (action)
            action();
    });
}

int qslistLength() {
    return static_cast<int>(Allconfig::quickStartMembers());
}

QWidget* qslistCreateItem() {
    auto* row = new QsRow;
    row->icon->setIcon(MyTheme().Icon(QStringLiteral("ViewFullScreenIcon")));
    return row;
}

void qslistUpdateItem(int id, QWidget* item) {
    auto* row = qobject_cast<QsRow*>(item);
    if (!row || id < 0 || id >= qslistLength())
        return;
    const Qsconfig& entry = Configdate().Qsconfig_(static_cast<std::size_t>(id) + 1);
    const QString name = QString::fromStdString(entry.Name);
    row->name->setText(name);
    row->name->setToolTip(name);
    row->icon->setIcon(getqsicon(entry.Icon));
    row->action = [id] { launchQuickstart(id); };
    const QString which = QStringLiteral("快速启动%1 %2").arg(id + 1).arg(name).trimmed();
    row->setAccessibleName(which);
    row->open->setAccessibleName(QStringLiteral("打开 ") + which);
}

QIcon getqsicon(const std::string& str) {
    if (str.empty())
        return MyTheme().Icon(QStringLiteral("ViewFullScreenIcon"));
    std::string error;
    bool openFailed = false;
    const std::optional<std::string> bytes = platform::readWholeFile(str, error, openFailed);
    if (!bytes) {
        IpsettingOutPut("读取图标文件错误:" + error);
        return {};
    }
    QPixmap picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                              static_cast<uint>(bytes->size())))
        return {}; // not a picture: the icon stays blank
    return QIcon(picture);
}

} // namespace vardolin::gui
