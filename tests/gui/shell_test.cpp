// Start-up, the main window, the message sinks and long handler steps.
#include "asyncinput.h"
#include "gui/shell/about.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"
#include "gui/shell/theme.h"
#include "startprogram.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <chrono>
#include <thread>

using namespace vardolin::gui;
using namespace std::chrono_literals;

class ShellTest : public QObject {
    Q_OBJECT
    QWidget* window = nullptr;

private slots:
    void initTestCase() { QVERIFY(vardolin::testing::startProgramShown(window)); }

    void titleAndTabs() {
        QCOMPARE(window->windowTitle(),
                 QString::fromUtf8("Vardolin    Ver.210818     For.Tobrekin"));
        auto* tabs = window->findChild<QTabWidget*>("tabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("IP配置"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("IP扫描"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("关于"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!qApp->windowIcon().isNull());
    }

    void windowIsCentred() {
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
    }

    void sharedWidgetsCarryTheirNames() {
        IpCalc& c = ipcalc();
        const std::pair<QObject*, const char*> named[] = {
            {c.Ipstart, "Ipstart"},
            {c.Ipend, "Ipend"},
            {c.dnsname, "dnsname"},
            {c.IpscannerOutPutWindow, "IpscannerOutPutWindow"},
            {c.portentry, "portentry"},
            {c.maxlimitbind, "maxlimitbind"},
            {c.IpSettingInputIP, "IpSettingInputIP"},
            {c.IpSettingInputMASK, "IpSettingInputMASK"},
            {c.IpSettingInputGETWAY, "IpSettingInputGETWAY"},
            {c.IpSettingInputDNS1, "IpSettingInputDNS1"},
            {c.IpSettingInputDNS2, "IpSettingInputDNS2"},
            {c.IpsettingOutPutWindow, "IpsettingOutPutWindow"},
            {c.Qsconfignewname, "Qsconfignewname"},
            {c.Qsconfignewpath, "Qsconfignewpath"},
            {c.Qsconfignewicon, "Qsconfignewicon"},
            {c.Qsconfignewcmmd, "Qsconfignewcmmd"},
        };
        for (auto [object, name] : named) {
            QVERIFY2(object, name);
            QCOMPARE(object->objectName(), QString::fromLatin1(name));
        }
        QCOMPARE(c.maxlimitbind->get(), 500.0);
    }

    void aboutText() {
        auto* tabs = window->findChild<QTabWidget*>("tabs");
        auto* label = qobject_cast<QLabel*>(tabs->widget(2));
        QVERIFY(label);
        QVERIFY(!label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignLeft);
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 11); // ten lines, each ended by a line break
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines[0], QStringLiteral("说明:"));
        QCOMPARE(lines[3], QString());
        QCOMPARE(lines[4], QStringLiteral("注意事项:"));
        QCOMPARE(lines[6],
                 QString::fromUtf8("2.选择网卡后获取的网关为'route print'中的第一个默认网关地址,"
                                   "并不一定是当前网卡配置的网关."));
        QCOMPARE(lines[9],
                 QString::fromUtf8("5.配置文件'config.json'支持手动修改,请确保格式正确."));
        QVERIFY(lines[1].endsWith(QLatin1Char('.')));
    }

    void themeIcons() {
        MyTheme theme;
        QVERIFY(!theme.Icon("logo").isNull());
        QCOMPARE(theme.Icon("logo").pixmap(128).size(), QSize(128, 128));
        QVERIFY(theme.Icon("Logo").cacheKey() != theme.Icon("logo").cacheKey());
        QVERIFY(!theme.Icon("ViewFullScreenIcon").isNull());
    }

    void settingBoxKeepsTheLastMessageAndTurnsReadOnly() {
        QPlainTextEdit* box = IpsettingOutPut(QStringLiteral("一"));
        IpsettingOutPut(QStringLiteral("二"));
        QCOMPARE(IpsettingOutPut(QStringLiteral("三")), box);
        QCOMPARE(box->toPlainText(), QStringLiteral("三"));
        QVERIFY(box->isReadOnly());
    }

    void scannerBoxStaysEditable() {
        IpscannerOutPut(QStringLiteral("a"));
        IpscannerOutPut(QStringLiteral("b"));
        QPlainTextEdit* box = ipcalc().IpscannerOutPutWindow;
        QCOMPARE(box->toPlainText(), QStringLiteral("b"));
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->isEnabled());
    }

    void clearInPutEmptiesOnlyTheForm() {
        IpCalc& c = ipcalc();
        for (QLineEdit* e :
             {c.IpSettingInputIP.data(), c.IpSettingInputMASK.data(), c.IpSettingInputGETWAY.data(),
              c.IpSettingInputDNS1.data(), c.IpSettingInputDNS2.data()})
            e->setText("1.2.3.4");
        IpsettingOutPut(QStringLiteral("消息"));
        ClearInPut();
        QVERIFY(c.IpSettingInputIP->text().isEmpty());
        QVERIFY(c.IpSettingInputDNS2->text().isEmpty());
        QCOMPARE(c.IpsettingOutPutWindow->toPlainText(), QStringLiteral("消息"));
    }

    void writesFromAnotherThreadArriveWithoutWaiting() {
        bool returned = false;
        std::thread t([&] {
            IpscannerOutPut(QStringLiteral("来自线程"));
            returned = true; // the call never waits for the GUI thread
        });
        t.join();
        QVERIFY(returned);
        QTRY_COMPARE(ipcalc().IpscannerOutPutWindow->toPlainText(), QStringLiteral("来自线程"));
    }

    // During a long step the window keeps drawing and handling queued calls,
    // while clicks, keys and a window close wait until the handler returns
    // and are then handled in order.
    void longStepHoldsUserInput() {
        QWidget probe;
        probe.setWindowTitle("probe");
        auto* layout = new QVBoxLayout(&probe);
        auto* button = new QPushButton("按钮");
        auto* edit = new QLineEdit;
        button->setFocusPolicy(Qt::NoFocus); // the key must reach the entry
        layout->addWidget(button);
        layout->addWidget(edit);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.activateWindow();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        QStringList order;
        connect(button, &QPushButton::clicked, this, [&] { order << "click"; });
        connect(edit, &QLineEdit::textEdited, this, [&](const QString& t) { order << "key:" + t; });

        int timerTicks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++timerTicks; });
        ticker.start(20);

        QString seenDuringStep;
        bool ran = runLongStep([&](std::stop_token) {
            IpsettingOutPut(QStringLiteral("命令正在执行."));
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    seenDuringStep = ipcalc().IpsettingOutPutWindow->toPlainText();
                    vardolin::testing::queueClick(button);
                    vardolin::testing::queueKey(edit, Qt::Key_X, "x");
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(400ms);
        });
        QVERIFY(ran);
        QCOMPARE(seenDuringStep, QStringLiteral("命令正在执行."));
        QVERIFY2(timerTicks >= 5, "timers stopped during the step");
        QVERIFY2(order.isEmpty(), qPrintable(order.join(',')));
        QTRY_COMPARE(order, (QStringList{"click", "key:x"}));
    }

    void windowCloseWaitsForTheStep() {
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> guard(other);
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        runLongStep([&](std::stop_token) {
            QMetaObject::invokeMethod(
                qApp, [&] { vardolin::testing::queueClose(other); }, Qt::QueuedConnection);
            std::this_thread::sleep_for(200ms);
        });
        QVERIFY(guard && guard->isVisible());
        QTRY_VERIFY(!guard || !guard->isVisible());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
