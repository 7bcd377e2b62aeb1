#include "gui/quickstart/quickstart.h"
#include "gui/quickstart/windows.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace vardolin::gui {

void showQuickstartWindow(QWidget* window, QSize size) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromUtf8(kQsconfigTitle));
    window->resize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                                screen->availableGeometry()));
    window->show();
}

QWidget* Errwindow(const QString& srt) {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("Errwindow"));
    auto* label = new QLabel(srt);
    label->setObjectName(QStringLiteral("errlabel"));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The label at its own size in the middle of the window.
    auto* layout = new QGridLayout(window);
    layout->addWidget(label, 0, 0, Qt::AlignCenter);
    showQuickstartWindow(window, {240, 100});
    return window;
}

} // namespace vardolin::gui
