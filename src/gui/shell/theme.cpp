#include "gui/shell/theme.h"

#include "embedded_resources.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QTranslator>
#include <algorithm>

namespace vardolin::gui {
namespace {

constexpr auto kFontResource = ":/vardolin/fonts/VardolinSans-Bold.otf";
constexpr auto kQtTranslation = ":/vardolin/i18n/qtbase_zh_CN.qm";
constexpr auto kLogo = ":/vardolin/5.png";

QString loadedFamily;

// Four corner brackets with gaps between them, the usual "view full screen"
// glyph. It is drawn when asked for, in the application palette of that
// moment, so a switch between a light and a dark palette recolours icons that
// are already in use.
class ViewFullScreenEngine : public QIconEngine {
    static QColor inkFor(QIcon::Mode mode) {
        const QPalette palette = QGuiApplication::palette();
        switch (mode) {
        case QIcon::Disabled:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case QIcon::Selected:
            return palette.color(QPalette::HighlightedText);
        default:
            return palette.color(QPalette::WindowText);
        }
    }

public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QColor ink = inkFor(mode);
        const qreal size = std::min(rect.width(), rect.height());
        const QPointF origin = QRectF(rect).center() - QPointF(size / 2, size / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(origin);
        // Whole-pixel strokes on pixel edges keep the small sizes crisp.
        const qreal width = std::max(1, qRound(size / 10.0));
        QPen pen(ink, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const qreal m = qRound(size * 0.15) + width / 2, e = size - m;
        const qreal arm = qRound(size * 0.2);
        painter->drawPolyline(QPolygonF({{m, m + arm}, {m, m}, {m + arm, m}}));
        painter->drawPolyline(QPolygonF({{e - arm, m}, {e, m}, {e, m + arm}}));
        painter->drawPolyline(QPolygonF({{e, e - arm}, {e, e}, {e - arm, e}}));
        painter->drawPolyline(QPolygonF({{m + arm, e}, {m, e}, {m, e - arm}}));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new ViewFullScreenEngine; }
    QString key() const override { return QStringLiteral("vardolin.viewfullscreen"); }
};

// Freedesktop icon names that the style can stand in for when the system has
// no icon theme (as on Windows, or a bare Linux install).
QIcon styleIcon(const QString& name) {
    static const std::pair<const char*, QStyle::StandardPixmap> known[] = {
        {"dialog-ok", QStyle::SP_DialogOkButton},
        {"dialog-ok-apply", QStyle::SP_DialogApplyButton},
        {"dialog-cancel", QStyle::SP_DialogCancelButton},
        {"dialog-close", QStyle::SP_DialogCloseButton},
        {"window-close", QStyle::SP_DialogCloseButton},
        {"document-save", QStyle::SP_DialogSaveButton},
        {"document-open", QStyle::SP_DialogOpenButton},
        {"dialog-information", QStyle::SP_MessageBoxInformation},
        {"dialog-warning", QStyle::SP_MessageBoxWarning},
        {"dialog-error", QStyle::SP_MessageBoxCritical},
        {"dialog-question", QStyle::SP_MessageBoxQuestion},
        {"help-contents", QStyle::SP_DialogHelpButton},
        {"edit-clear", QStyle::SP_LineEditClearButton},
        {"edit-delete", QStyle::SP_TrashIcon},
        {"user-trash", QStyle::SP_TrashIcon},
        {"go-up", QStyle::SP_ArrowUp},
        {"go-down", QStyle::SP_ArrowDown},
        {"go-previous", QStyle::SP_ArrowBack},
        {"go-next", QStyle::SP_ArrowForward},
        {"go-home", QStyle::SP_DirHomeIcon},
        {"folder", QStyle::SP_DirIcon},
        {"folder-open", QStyle::SP_DirOpenIcon},
        {"folder-new", QStyle::SP_FileDialogNewFolder},
        {"text-x-generic", QStyle::SP_FileIcon},
        {"computer", QStyle::SP_ComputerIcon},
        {"drive-harddisk", QStyle::SP_DriveHDIcon},
        {"network-workgroup", QStyle::SP_DriveNetIcon},
        {"view-refresh", QStyle::SP_BrowserReload},
        {"process-stop", QStyle::SP_BrowserStop},
        {"media-playback-start", QStyle::SP_MediaPlay},
        {"media-playback-pause", QStyle::SP_MediaPause},
        {"media-playback-stop", QStyle::SP_MediaStop},
    };
    for (const auto& [themeName, pixmap] : known)
        if (name == QLatin1String(themeName))
            return QApplication::style()->standardIcon(pixmap);
    return {};
}

} // namespace

QColor MyTheme::Color(QPalette::ColorRole role, QPalette::ColorGroup group) const {
    return QGuiApplication::palette().color(group, role);
}

QFont MyTheme::Font(TextStyle style) const {
    // One face for every style: bold, italic and monospace text look alike.
    Q_UNUSED(style);
    QFont f;
    if (!loadedFamily.isEmpty())
        f.setFamilies({loadedFamily});
    const QFont base = QGuiApplication::font();
    if (base.pointSizeF() > 0)
        f.setPointSizeF(base.pointSizeF());
    else
        f.setPixelSize(base.pixelSize());
    return f;
}

QIcon MyTheme::Icon(const QString& name) const {
    if (name == QLatin1String("logo"))
        return QIcon(QString::fromLatin1(kLogo));
    if (name == QLatin1String("ViewFullScreenIcon"))
        return QIcon(new ViewFullScreenEngine);
    QIcon icon = QIcon::fromTheme(name);
    return icon.isNull() ? styleIcon(name) : icon;
}

int MyTheme::Size(int pixelMetric) const {
    return QApplication::style()->pixelMetric(static_cast<QStyle::PixelMetric>(pixelMetric));
}

QString MyTheme::fontFamily() {
    return loadedFamily;
}

void installTheme(QApplication& app) {
    vardolinInitEmbeddedResources();

    static QTranslator qtTranslator;
    if (qtTranslator.isEmpty() && qtTranslator.load(QString::fromLatin1(kQtTranslation)))
        app.installTranslator(&qtTranslator);

    if (loadedFamily.isEmpty()) {
        // The resource is stored uncompressed: the font database then reads
        // the program's own read-only data in place, nothing is copied.
        const QResource font(QString::fromLatin1(kFontResource));
        const QByteArray bytes =
            font.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()),
                                          static_cast<qsizetype>(font.size()))
                : font.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            loadedFamily = families.first();
    }
    // The application font without a class name also replaces the system's
    // fonts for menus, message boxes, tool tips and the like. Widgets that
    // exist already (the shared entries, the main window) learn of the change
    // by posted events; deliver them now, so that the window is laid out and
    // centred with the font it is drawn in.
    if (!loadedFamily.isEmpty()) {
        app.setFont(MyTheme().Font());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    }
}

} // namespace vardolin::gui
