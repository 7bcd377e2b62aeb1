// The scanner tab: its widgets, the mode group, the rate slider, the reset
// button, input errors, scans of loopback ports and name lookups.
#include "asyncinput.h"
#include "core/scan/parse.h"
#include "core/scan/scan.h"
#include "gui/ipscan/ipscanner.h"
#include "gui/ipscan/scanready.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/mainwindow.h"
#include "gui/shell/sinks.h"

#include <QAccessible>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <asio.hpp>
#include <chrono>
#include <list>
#include <memory>
#include <thread>

using namespace vardolin::gui;
namespace scan = vardolin::scan;
using namespace std::chrono_literals;

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kStart = QStringLiteral("开始扫描:\n");
const QString kEnd = QStringLiteral("扫描结束.\n");

// TCP ports on 127.0.0.1, held for the test's run: some listening (the
// kernel completes connections to them without an accept), some bound
// without listening, so that they refuse connections and nobody else can
// take them meanwhile.
class LoopbackPorts {
public:
    unsigned short listen() {
        auto& a = acceptors_.emplace_back(io_, endpoint());
        return a.local_endpoint().port();
    }
    unsigned short closed() {
        auto& a = acceptors_.emplace_back(io_);
        a.open(asio::ip::tcp::v4());
        a.bind(endpoint());
        return a.local_endpoint().port();
    }

private:
    static asio::ip::tcp::endpoint endpoint() { return {asio::ip::make_address("127.0.0.1"), 0}; }
    asio::io_context io_;
    std::list<asio::ip::tcp::acceptor> acceptors_;
};

QString openLine(const QString& ip, unsigned short port) {
    return QStringLiteral("%1:%2  is open.").arg(ip).arg(port);
}

} // namespace

class ScannerTest : public QObject {
    Q_OBJECT
    QWidget* window = nullptr;
    QWidget* tab = nullptr;

    template <class W = QWidget> W* child(const char* name) {
        auto* w = tab->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QList<QRadioButton*> options() {
        return child("radioWrap")->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    }
    QRadioButton* option(std::string_view mode) {
        for (QRadioButton* b : options())
            if (b->text() == q(mode))
                return b;
        qFatal("no option");
    }
    // A click where the user would aim: a radio button's indicator, a push
    // button's middle.
    void tap(QAbstractButton* button) {
        const QPoint at = qobject_cast<QRadioButton*>(button)
                              ? QPoint(button->height() / 2, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    QString box() { return ipcalc().IpscannerOutPutWindow->toPlainText(); }
    QSlider* slider() { return child<QSlider>("limitslide"); }
    // Chooses `mode` (the empty text: no mode) through the group itself.
    void choose(std::string_view mode) {
        for (QRadioButton* b : options())
            if (b->isChecked())
                tap(b); // tapping the chosen option clears the choice
        if (!mode.empty())
            tap(option(mode));
        QCOMPARE(selectradio(), q(mode));
    }
    void fill(const QString& start, const QString& end, const QString& ports) {
        ipcalc().Ipstart->setText(start);
        ipcalc().Ipend->setText(end);
        ipcalc().portentry->setText(ports);
    }
    // A custom-ports scan of 101 addresses for one open port of `net`, which
    // takes about a second; returns that port.
    unsigned short fillLongScan(LoopbackPorts& net) {
        const unsigned short open = net.listen();
        choose(scan::kModeCustomPorts);
        slider()->setValue(100); // 101 probes: a pause of one second
        fill("127.0.0.1", "127.0.0.101", QString::number(open));
        return open;
    }

private slots:
    void initTestCase() {
        window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* tabs = window->findChild<QTabWidget*>("tabs");
        tab = tabs->widget(1);
        QCOMPARE(tab->objectName(), QStringLiteral("ipscanner"));
        // The state right after start-up, before any test touches it.
        QVERIFY(!ipcalc().portentry->isEnabled());
        QVERIFY(selectradio().isEmpty());
        tabs->setCurrentWidget(tab);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void init() {
        choose("");
        slider()->setValue(500);
        fill({}, {}, {});
        ipcalc().dnsname->clear();
        IpscannerOutPut(QString());
    }

    // The tab's rows from top to bottom, their texts and placeholders.
    void widgetTree() {
        IpCalc& c = ipcalc();
        auto* column = qobject_cast<QVBoxLayout*>(tab->layout());
        QVERIFY(column);
        const QStringList order = {
            "IpScannerForm", "limitborder", "radioWrap",   "portentry",
            "button",        "dns",         "outputlable", "IpscannerOutPutWindow"};
        QCOMPARE(column->count(), order.size());
        for (int i = 0; i < column->count(); ++i)
            QCOMPARE(column->itemAt(i)->widget()->objectName(), order[i]);

        auto* form = qobject_cast<QFormLayout*>(child("IpScannerForm")->layout());
        QVERIFY(form);
        QCOMPARE(form->rowCount(), 2);
        const std::pair<QString, QLineEdit*> rows[] = {{"开始地址:", c.Ipstart},
                                                       {"结束地址:", c.Ipend}};
        for (int row = 0; row < 2; ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            QCOMPARE(label->text(), rows[row].first);
            QCOMPARE(form->itemAt(row, QFormLayout::FieldRole)->widget(), rows[row].second);
        }
        QVERIFY(c.Ipstart->placeholderText().isEmpty());
        QCOMPARE(c.Ipend->placeholderText(), QStringLiteral("单个IP无需输入此项"));

        auto* limitRow = child("limitborder")->layout();
        QCOMPARE(limitRow->count(), 2);
        QCOMPARE(limitRow->itemAt(0)->widget(), child("limitlable"));
        QCOMPARE(limitRow->itemAt(1)->widget(), slider());
        QCOMPARE(child<QLabel>("limitlable")->text(), QStringLiteral("线程数(秒):500"));
        QCOMPARE(slider()->orientation(), Qt::Horizontal);
        QCOMPARE(slider()->minimum(), 100);
        QCOMPARE(slider()->maximum(), 500);
        QCOMPARE(slider()->singleStep(), 1);

        QStringList texts;
        for (QRadioButton* b : options()) {
            texts << b->text();
            QVERIFY(!b->isChecked());
        }
        QCOMPARE(texts, (QStringList{q(scan::kModePing), q(scan::kModeCommonPorts),
                                     q(scan::kModeCustomPorts)}));
        QCOMPARE(texts[0], QStringLiteral("ping(2-3次随机)"));
        QCOMPARE(texts[1],
                 QStringLiteral("常用端口(21,22,23,80,443,1080,1433,1521,3306,3389,8080)"));
        QCOMPARE(texts[2], QStringLiteral("自定义端口"));

        QCOMPARE(c.portentry->placeholderText(),
                 QStringLiteral("连续端口:1-1024,单个端口:8080,8888.支持多个和混用,使用','分割."));

        auto* buttonRow = child("button")->layout();
        QCOMPARE(buttonRow->count(), 2);
        QCOMPARE(buttonRow->itemAt(0)->widget(), child("resetbutton"));
        QCOMPARE(buttonRow->itemAt(1)->widget(), child("startbutton"));
        QCOMPARE(child<QPushButton>("resetbutton")->text(), QStringLiteral("清空表单"));
        QCOMPARE(child<QPushButton>("startbutton")->text(), QStringLiteral("开始扫描"));

        auto* dnsRow = child("dns")->layout();
        QCOMPARE(dnsRow->count(), 3);
        QCOMPARE(dnsRow->itemAt(0)->widget(), child("dnslookuplable"));
        QCOMPARE(dnsRow->itemAt(1)->widget(), c.dnsname.data());
        QCOMPARE(dnsRow->itemAt(2)->widget(), child("dnslookupbtn"));
        QCOMPARE(child<QLabel>("dnslookuplable")->text(), QStringLiteral("DNS解析:"));
        QCOMPARE(child<QPushButton>("dnslookupbtn")->text(), QStringLiteral("开始解析"));
        QCOMPARE(c.dnsname->placeholderText(), QStringLiteral("请输入域名"));

        QCOMPARE(child<QLabel>("outputlable")->text(), QStringLiteral("当前信息:"));
        QCOMPARE(c.IpscannerOutPutWindow->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(c.IpscannerOutPutWindow->placeholderText(),
                 QStringLiteral("使用多线程,结果顺序随机.线程数500为不限制"));
        QVERIFY(c.IpscannerOutPutWindow->isEnabled());
    }

    // Every control has a name that a screen reader reads out.
    void controlsHaveAccessibleNames() {
        IpCalc& c = ipcalc();
        const std::pair<QWidget*, QString> expected[] = {
            {c.Ipstart, "开始地址:"},
            {c.Ipend, "结束地址:"},
            {c.dnsname, "DNS解析:"},
            {c.IpscannerOutPutWindow, "当前信息:"},
        };
        for (auto [widget, name] : expected) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), name);
        }
        QList<QWidget*> named = {c.portentry, slider(), child("radioWrap")};
        for (QRadioButton* b : options())
            named << b;
        for (QAbstractButton* b : tab->findChildren<QPushButton*>())
            named << b;
        for (QWidget* w : named) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
    }

    // Only the custom-ports mode makes the port entry usable; it keeps its
    // text while disabled.
    void portentryFollowsTheMode() {
        QLineEdit* ports = ipcalc().portentry;
        QVERIFY(!ports->isEnabled());
        choose(scan::kModeCustomPorts);
        QVERIFY(ports->isEnabled());
        ports->setFocus();
        QTest::keyClicks(ports, "80");
        QCOMPARE(ports->text(), QStringLiteral("80"));
        tap(option(scan::kModePing));
        QVERIFY(!ports->isEnabled());
        QCOMPARE(ports->text(), QStringLiteral("80"));
        QCOMPARE(selectradio(), q(scan::kModePing));
        tap(option(scan::kModeCustomPorts));
        QVERIFY(ports->isEnabled());
        tap(option(scan::kModeCommonPorts));
        QVERIFY(!ports->isEnabled());
        // One option at a time, as a radio group should.
        QVERIFY(option(scan::kModeCommonPorts)->isChecked());
        QVERIFY(!option(scan::kModeCustomPorts)->isChecked());
        QVERIFY(!option(scan::kModePing)->isChecked());
    }

    // Tapping the chosen option again clears the choice; the handler gets
    // the empty text and a scan then asks for a mode.
    void tappingTheChosenOptionClearsIt() {
        tap(option(scan::kModeCustomPorts));
        QVERIFY(ipcalc().portentry->isEnabled());
        tap(option(scan::kModeCustomPorts));
        for (QRadioButton* b : options())
            QVERIFY(!b->isChecked());
        QVERIFY(selectradio().isEmpty());
        QVERIFY(!ipcalc().portentry->isEnabled());

        ipcalc().Ipstart->setText("127.0.0.1");
        tap(child<QPushButton>("startbutton"));
        QCOMPARE(box(), QStringLiteral("请选择扫描方式"));
        // Chosen anew, it works as before.
        tap(option(scan::kModeCustomPorts));
        QVERIFY(option(scan::kModeCustomPorts)->isChecked());
        QVERIFY(ipcalc().portentry->isEnabled());
    }

    // The slider, its label and the shared value follow one another.
    void sliderLabelAndValue() {
        auto* label = child<QLabel>("limitlable");
        slider()->setFocus();
        QTest::keyClick(slider(), Qt::Key_Home);
        QCOMPARE(slider()->value(), 100);
        QCOMPARE(label->text(), QStringLiteral("线程数(秒):100"));
        QCOMPARE(ipcalc().maxlimit, 100.0);
        QTest::keyClick(slider(), Qt::Key_Right);
        QCOMPARE(label->text(), QStringLiteral("线程数(秒):101"));
        QCOMPARE(ipcalc().maxlimitbind->get(), 101.0);
        QTest::keyClick(slider(), Qt::Key_End);
        QCOMPARE(label->text(), QStringLiteral("线程数(秒):500"));
        QCOMPARE(ipcalc().maxlimit, 500.0);
        // Written through the binding, the value moves the slider and label.
        ipcalc().maxlimitbind->set(250);
        QCOMPARE(slider()->value(), 250);
        QCOMPARE(label->text(), QStringLiteral("线程数(秒):250"));
    }

    // "清空表单" empties the address and port entries and says so; the mode,
    // the rate, the port entry's state and the host name stay.
    void resetKeepsModeRateAndHostName() {
        choose(scan::kModeCustomPorts);
        slider()->setValue(200);
        fill("10.0.0.1", "10.0.0.9", "80");
        ipcalc().dnsname->setText("example.invalid");
        tap(child<QPushButton>("resetbutton"));
        QVERIFY(ipcalc().Ipstart->text().isEmpty());
        QVERIFY(ipcalc().Ipend->text().isEmpty());
        QVERIFY(ipcalc().portentry->text().isEmpty());
        QCOMPARE(box(), QStringLiteral("重置"));
        QVERIFY(option(scan::kModeCustomPorts)->isChecked());
        QCOMPARE(selectradio(), q(scan::kModeCustomPorts));
        QVERIFY(ipcalc().portentry->isEnabled());
        QCOMPARE(slider()->value(), 200);
        QCOMPARE(ipcalc().maxlimit, 200.0);
        QCOMPARE(ipcalc().dnsname->text(), QStringLiteral("example.invalid"));
    }

    // Each input error shows its message and starts nothing; the port entry
    // is usable again only after a port-list error in the custom mode.
    void inputErrors_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("portentryAfter");
        const QString ping = q(scan::kModePing), common = q(scan::kModeCommonPorts),
                      custom = q(scan::kModeCustomPorts);
        const auto err = [](const char* piece) { return q(scan::parsePortInteger(piece).error); };
        const auto row = [](const char* name, const QString& mode, const QString& start,
                            const QString& end, const QString& ports, const QString& message,
                            bool portentryAfter) {
            QTest::newRow(name) << mode << start << end << ports << message << portentryAfter;
        };
        row("no mode", {}, "127.0.0.1", "", "", "请选择扫描方式", false);
        row("empty start", ping, "", "", "", "开始IP输入错误", false);
        row("bad start, custom", custom, "127.0.0", "", "80", "开始IP输入错误", false);
        row("bad end", ping, "192.168.1.1", "192.168.1.256", "", "结束IP输入错误", false);
        row("bad end, custom", custom, "192.168.1.1", "192.168.1.256", "80", "结束IP输入错误",
            false);
        row("reversed", common, "192.168.1.20", "192.168.1.3", "", "开始IP大于结束IP", false);
        row("reversed, custom", custom, "192.168.1.20", "192.168.1.3", "80", "开始IP大于结束IP",
            false);
        row("too many addresses", ping, "10.0.0.0", "10.1.0.0", "", q(scan::kTooManyAddresses),
            false);
        row("no ports", custom, "127.0.0.1", "", "", "请输入扫描端口", true);
        row("bad port", custom, "127.0.0.1", "", "80,", "端口输入错误:" + err(""), true);
        row("bad range", custom, "127.0.0.1", "", "a-b",
            "端口输入错误:" + err("a") + "," + err("b"), true);
        row("too many ports", custom, "127.0.0.1", "", "1-70000", q(scan::kTooManyPorts), true);
    }
    void inputErrors() {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, ports);
        QFETCH(QString, message);
        QFETCH(bool, portentryAfter);
        choose(mode.toStdString());
        fill(start, end, ports);
        tap(child<QPushButton>("startbutton"));
        QCOMPARE(box(), message);
        QCOMPARE(ipcalc().portentry->isEnabled(), portentryAfter);
    }

    // A custom-ports scan of loopback: the start text, one line per open
    // port, the end line, and the port entry usable again.
    void loopbackScan_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("limit");
        QTest::newRow("one address") << "" << 500;
        QTest::newRow("same end as text") << "127.0.0.1" << 500;
        QTest::newRow("range, limited") << "127.0.0.3" << 100;
    }
    void loopbackScan() {
        QFETCH(QString, end);
        QFETCH(int, limit);
        LoopbackPorts net;
        const unsigned short open = net.listen(), closed = net.closed();
        choose(scan::kModeCustomPorts);
        slider()->setValue(limit);
        fill("127.0.0.1", end, QStringLiteral("%1,%2").arg(closed).arg(open));
        tap(child<QPushButton>("startbutton"));
        QCOMPARE(box(), kStart + openLine("127.0.0.1", open) + '\n' + kEnd);
        QVERIFY(ipcalc().portentry->isEnabled());
    }

    // Several open ports: every one is listed once, in whatever order the
    // probes end, between the start text and the end line.
    void loopbackScanListsEveryOpenPort() {
        LoopbackPorts net;
        QStringList portTexts, expected;
        for (int i = 0; i < 20; ++i) {
            const unsigned short p = net.listen();
            portTexts << QString::number(p) << QString::number(net.closed());
            expected << openLine("127.0.0.1", p);
        }
        choose(scan::kModeCustomPorts);
        fill("127.0.0.1", "", portTexts.join(','));
        tap(child<QPushButton>("startbutton"));
        const QString text = box();
        QVERIFY(text.startsWith(kStart));
        QVERIFY(text.endsWith(kEnd));
        QStringList lines =
            text.mid(kStart.size(), text.size() - kStart.size() - kEnd.size()).split('\n');
        QCOMPARE(lines.takeLast(), QString());
        lines.sort();
        expected.sort();
        QCOMPARE(lines, expected);
    }

    // A port list that lists no port (a reversed range) starts no probe, and
    // the scan still ends properly.
    void emptyPortList() {
        choose(scan::kModeCustomPorts);
        fill("127.0.0.1", "", "5-1");
        tap(child<QPushButton>("startbutton"));
        QCOMPARE(box(), kStart + kEnd);
        QVERIFY(ipcalc().portentry->isEnabled());
    }

    // A ping scan of loopback: one line for 127.0.0.1, whose echoes are all
    // answered (or, where the system allows no echo at all, the one line
    // that says so); the port entry stays disabled in this mode.
    void loopbackPing() {
        choose(scan::kModePing);
        fill("127.0.0.1", "", "");
        tap(child<QPushButton>("startbutton"));
        const QString text = box();
        const QString needsAdmin = q(scan::kPingNeedsAdmin) + '\n';
        const QRegularExpression answered(QStringLiteral(
            "^127\\.0\\.0\\.1:发送:3个,回复:3个,平均延时:[0-9.]+(ns|µs|ms|s)\\.\n$"));
        QVERIFY(text.startsWith(kStart));
        QVERIFY(text.endsWith(kEnd));
        const QString lines = text.mid(kStart.size(), text.size() - kStart.size() - kEnd.size());
        QVERIFY2(answered.match(lines).hasMatch() || lines == needsAdmin, qPrintable(lines));
        QVERIFY(!ipcalc().portentry->isEnabled());
    }

    // While a scan runs the box fills as results come, and clicks and keys
    // wait until the scan has ended; they are then handled in order.
    void inputDuringAScanWaits() {
        LoopbackPorts net;
        const unsigned short open = fillLongScan(net);
        ipcalc().Ipstart->setFocus();
        QTRY_VERIFY(ipcalc().Ipstart->hasFocus());

        const QString firstLine = kStart + openLine("127.0.0.1", open) + '\n';
        bool sawFirstLine = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] { sawFirstLine |= box() == firstLine; });
        watch.start(10);
        QTimer::singleShot(300ms, this, [&] {
            vardolin::testing::queueClick(child("resetbutton"));
            vardolin::testing::queueClick(ipcalc().Ipstart); // focus back from the button
            vardolin::testing::queueKey(ipcalc().Ipstart, Qt::Key_X, "x");
        });
        startbuttonTapped();
        watch.stop();
        QVERIFY2(sawFirstLine, "the result line did not show while the scan ran");
        QCOMPARE(box(), firstLine + kEnd);
        QCOMPARE(ipcalc().Ipstart->text(), QStringLiteral("127.0.0.1"));
        // The reset clears the entries, then the key types into the start.
        QTRY_COMPARE(box(), QStringLiteral("重置"));
        QTRY_COMPARE(ipcalc().Ipstart->text(), QStringLiteral("x"));
    }

    // Presses that reach the tab while a scan runs without going through held
    // input (a screen reader's press, a programmatic click) run after the
    // scan's handler, in order: the reset does not empty the box mid-scan, and
    // the mode picked meanwhile holds after the scan's end has re-enabled the
    // port entry.
    void pressesDuringAScanRunAfterIt() {
        LoopbackPorts net;
        fillLongScan(net);
        bool resetMidScan = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this,
                [&] { resetMidScan |= box().startsWith(QStringLiteral("重置")); });
        watch.start(10);
        QTimer::singleShot(300ms, this, [&] {
            QAccessibleInterface* reset =
                QAccessible::queryAccessibleInterface(child("resetbutton"));
            QVERIFY(reset && reset->actionInterface());
            reset->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        QTimer::singleShot(600ms, this, [&] { option(scan::kModePing)->click(); });
        child<QPushButton>("startbutton")->click();
        watch.stop();
        QVERIFY2(!resetMidScan, "the reset ran inside the scan");
        QCOMPARE(box(), QStringLiteral("重置"));
        QCOMPARE(ipcalc().Ipstart->text(), QString());
        QCOMPARE(selectradio(), q(scan::kModePing));
        QVERIFY(option(scan::kModePing)->isChecked());
        QVERIFY(!option(scan::kModeCustomPorts)->isChecked());
        QVERIFY(!ipcalc().portentry->isEnabled());
    }

    // Lines pushed from several threads all reach the box, each thread's in
    // its order, in few batches; pushing never waits for the GUI thread.
    void collectorKeepsEveryLineInFewBatches() {
        constexpr int kThreads = 4, kLines = 5000;
        IpscannerOutPut(kStart);
        int batches = 0;
        auto counter = connect(ipcalc().IpscannerOutPutWindow, &QPlainTextEdit::textChanged, this,
                               [&] { ++batches; });
        QElapsedTimer clock;
        clock.start();
        ScanCollector collector;
        runLongStep([&](std::stop_token) {
            std::vector<std::jthread> pushers;
            for (int t = 0; t < kThreads; ++t)
                pushers.emplace_back([&, t] {
                    for (int i = 0; i < kLines; ++i) {
                        collector.add(std::to_string(t) + ":" + std::to_string(i));
                        if (i % 500 == 0)
                            std::this_thread::sleep_for(5ms);
                    }
                });
        });
        collector.flush();
        const qint64 elapsed = clock.elapsed();
        disconnect(counter);

        const QStringList lines = box().split('\n');
        QCOMPARE(lines.first() + '\n', kStart);
        QCOMPARE(lines.size(), kThreads * kLines + 2);
        std::vector<int> next(kThreads, 0);
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            const QStringList parts = lines[i].split(':');
            const int t = parts[0].toInt();
            QCOMPARE(parts[1].toInt(), next[t]++);
        }
        QVERIFY2(batches <= elapsed / 40 + 2,
                 qPrintable(QStringLiteral("%1 batches in %2 ms").arg(batches).arg(elapsed)));

        // The GUI thread blocked in a join: pushing must still go through.
        IpscannerOutPut(kStart);
        ScanCollector blocked;
        std::thread([&] {
            for (int i = 0; i < 100; ++i)
                blocked.add(std::to_string(i));
        }).join();
        blocked.flush();
        QVERIFY(box().endsWith("98\n99\n"));
    }

    // A view at the bottom of the box stays there as lines are appended.
    void appendFollowsTheEnd() {
        QPlainTextEdit* out = ipcalc().IpscannerOutPutWindow;
        IpscannerOutPut(QString());
        QString many;
        for (int i = 0; i < 200; ++i)
            many += QString::number(i) + '\n';
        IpscannerOutPutAppend(many);
        QScrollBar* bar = out->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        IpscannerOutPutAppend(many);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(0); // the user scrolled up: the view stays put
        IpscannerOutPutAppend(many);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(box(), many + many + many);
    }

    // Name lookups: loopback names, address texts without a query, and
    // names that do not resolve, whose message stays.
    void dnsLookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // empty: check the loopback rule
        QTest::newRow("localhost") << "localhost"
                                   << "";
        QTest::newRow("IPv4 text") << "10.0.0.1"
                                   << "10.0.0.1\n";
        QTest::newRow("IPv6 text") << "::1"
                                   << "::1\n";
    }
    void dnsLookup() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        ipcalc().dnsname->setText(name);
        tap(child<QPushButton>("dnslookupbtn"));
        const QString text = box();
        if (!expected.isEmpty()) {
            QCOMPARE(text, expected);
            return;
        }
        QVERIFY(text.endsWith('\n'));
        QStringList lines = text.split('\n');
        lines.removeLast();
        QVERIFY(lines.contains("127.0.0.1"));
        for (const QString& line : lines)
            QVERIFY2(line.startsWith("127.") || line == "::1", qPrintable(line));
        QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
    }

    void dnsLookupFails_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such name") << "nosuchhost.invalid";
        QTest::newRow("empty name") << "";
    }
    void dnsLookupFails() {
        QFETCH(QString, name);
        ipcalc().dnsname->setText(name);
        tap(child<QPushButton>("dnslookupbtn"));
        const QString text = box();
        QVERIFY2(text.startsWith(QStringLiteral("域名解析错误:")), qPrintable(text));
        QVERIFY(text.size() > QStringLiteral("域名解析错误:").size());
        QVERIFY(text.contains(name));
        QTest::qWait(50);
        QCOMPARE(box(), text);
    }
};

QTEST_MAIN(ScannerTest)
#include "scanner_test.moc"
