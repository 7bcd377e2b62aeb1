#include "gui/shell/mainwindow.h"

#include "gui/ipscan/ipscanner.h"
#include "gui/ipsetting/ipsetting.h"
#include "gui/shell/about.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vardolin::gui {

QWidget* startProgram() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    Q_ASSERT(app);
    createIpCalc();
    app->setQuitOnLastWindowClosed(true);
    app->setWindowIcon(MyTheme().Icon(QStringLiteral("logo")));

    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("mainwindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromUtf8(kMainWindowTitle));
    installTheme(*app);

    QWidget* ipsetting = IpsettingWindow();
    QWidget* ipscanner = IpScannerWindow();
    QWidget* about = AboutWindow();

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(ipsetting, QStringLiteral("IP配置"));
    tabs->addTab(ipscanner, QStringLiteral("IP扫描"));
    tabs->addTab(about, QStringLiteral("关于"));
    tabs->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(tabs);
    window->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                                screen->availableGeometry()));
    window->show();
    return window;
}

} // namespace vardolin::gui
