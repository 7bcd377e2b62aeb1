#include "gui/shell/theme.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTranslator>

namespace vardolin::gui {
namespace {

QString loadedFamily;

// Four corner brackets, as the usual "view full screen" glyph.
QIcon viewFullScreenIcon() {
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ink, std::max(1.5, size / 12.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        const qreal m = size * 0.18, e = size - m, arm = size * 0.28;
        p.drawPolyline(QPolygonF({{m, m + arm}, {m, m}, {m + arm, m}}));
        p.drawPolyline(QPolygonF({{e - arm, m}, {e, m}, {e, m + arm}}));
        p.drawPolyline(QPolygonF({{e, e - arm}, {e, e}, {e - arm, e}}));
        p.drawPolyline(QPolygonF({{m + arm, e}, {m, e}, {m, e - arm}}));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

QColor MyTheme::Color(QPalette::ColorRole role, QPalette::ColorGroup group) const {
    return QGuiApplication::palette().color(group, role);
}

QFont MyTheme::Font(TextStyle style) const {
    QFont f = loadedFamily.isEmpty() ? QGuiApplication::font() : QFont(loadedFamily);
    // One face for every style: bold, italic and monospace text look alike.
    Q_UNUSED(style);
    return f;
}

QIcon MyTheme::Icon(const QString& name) const {
    if (name == QLatin1String("logo"))
        return QIcon(QStringLiteral(":/vardolin/5.png"));
    if (name == QLatin1String("ViewFullScreenIcon"))
        return Icon(QStringLiteral("viewFullScreen"));
    if (name == QLatin1String("viewFullScreen"))
        return viewFullScreenIcon();
    return QIcon::fromTheme(name);
}

int MyTheme::Size(int pixelMetric) const {
    return QApplication::style()->pixelMetric(static_cast<QStyle::PixelMetric>(pixelMetric));
}

QString MyTheme::fontFamily() { return loadedFamily; }

void installTheme(QApplication& app) {
    static QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral(":/vardolin/i18n/qtbase_zh_CN.qm")))
        app.installTranslator(&qtTranslator);
    if (loadedFamily.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/vardolin/fonts/VardolinSans-Bold.ttf"));
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                loadedFamily = families.first();
        }
    }
    if (!loadedFamily.isEmpty()) {
        QFont f(loadedFamily);
        f.setPointSizeF(app.font().pointSizeF());
        app.setFont(f);
    }
}

} // namespace vardolin::gui
