// The quick-start list, its launch and its configuration window.
#include "../common/recorder.h"
#include "gui/ipsetting/configstore.h"
#include "gui/quickstart/qslist.h"
#include "gui/quickstart/quickstart.h"
#include "gui/quickstart/rows.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/mainwindow.h"
#include "gui/shell/sinks.h"
#include "gui/shell/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include <filesystem>
#include <fstream>

using namespace vardolin;
using namespace vardolin::gui;

namespace {

QString boxText() {
    return ipcalc().IpsettingOutPutWindow->toPlainText();
}

void setEntry(std::size_t k, const std::string& name, const std::string& path,
              const std::string& icon = "", const std::string& cmmd = "") {
    Configdate().Qsconfig_(k) = Qsconfig{name, path, icon, cmmd};
}

QList<QWidget*> topLevels(const char* objectName) {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            found << w;
    return found;
}

// Opens a configuration window as "配置" does and returns it.
QWidget* openConfigWindow() {
    const QList<QWidget*> before = topLevels("qsconfigwindow");
    qsconfigwindows();
    for (QWidget* w : topLevels("qsconfigwindow"))
        if (!before.contains(w))
            return w;
    return nullptr;
}

QComboBox* selector(QWidget* window) {
    return window->findChild<QComboBox*>("Selectqsconfig");
}
QLineEdit* entry(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QLatin1String(name));
}
QPushButton* submitButton(QWidget* window) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("提交并保存"))
            return b;
    return nullptr;
}

// A pick in the selector, as the drop-down reports it.
void pick(QWidget* window, int index) {
    QComboBox* select = selector(window);
    select->setCurrentIndex(index);
    emit select->textActivated(select->itemText(index));
}

void closeAll(const char* objectName) {
    for (QWidget* w : topLevels(objectName))
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString sharedText(QPointer<QLineEdit> IpCalc::*member) {
    return (ipcalc().*member)->text();
}

void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class QuickstartTest : public QObject {
    Q_OBJECT
    QWidget* mainWindow = nullptr;
    QWidget* host = nullptr; // holds the list when the first tab does not
    Qslist* list = nullptr;
    vardolin::testing::Recorder recorder;

    QsRow* row(int id) const { return qobject_cast<QsRow*>(list->item(id)); }
    std::string script() const { return recorder.script().string(); }
    QString tempFile(const char* name) const {
        return QString::fromStdString((recorder.dir() / name).string());
    }

    // Fills all eight entries with the recording script and its own argument.
    void recordingEntries() {
        for (std::size_t k = 1; k <= 8; ++k)
            setEntry(k, "项" + std::to_string(k), script(), "", "entry " + std::to_string(k));
    }

    // Presses the row's "打开" and returns the argument the program got.
    QString launchedBy(QPushButton* open) {
        recorder.clear();
        QTest::mouseClick(open, Qt::LeftButton);
        const std::string record = recorder.wait();
        const auto at = record.find("arg=[");
        if (at == std::string::npos)
            return QStringLiteral("<nothing started>");
        const auto end = record.find("]\n", at);
        return QString::fromStdString(record.substr(at + 5, end - at - 5));
    }

private slots:
    void initTestCase() {
        QVERIFY(recorder.ready());
        useConfigDirectory(recorder.dir().string());
        mainWindow = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        list = qobject_cast<Qslist*>(ipcalc().Qslist.data());
        if (!list || !list->isVisible()) {
            host = new QWidget;
            auto* layout = new QVBoxLayout(host);
            list = static_cast<Qslist*>(makeQslist());
            layout->addWidget(list);
            host->resize(320, 600);
            host->show();
            QVERIFY(QTest::qWaitForWindowExposed(host));
        }
        QCOMPARE(ipcalc().Qslist.data(), list);
        QCOMPARE(list->objectName(), QStringLiteral("Qslist"));
    }

    void init() {
        Configdate() = Allconfig{};
        selectqsconfig().clear();
        for (auto member : {&IpCalc::Qsconfignewname, &IpCalc::Qsconfignewpath,
                            &IpCalc::Qsconfignewicon, &IpCalc::Qsconfignewcmmd})
            (ipcalc().*member)->clear();
        list->setMinimumHeight(0);
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        refreshQslist();
    }

    void cleanup() {
        closeAll("qsconfigwindow");
        closeAll("Errwindow");
    }

    void eightRowsOfRealWidgets() {
        QCOMPARE(list->rowCount(), 8);
        const QIcon stock = MyTheme().Icon(QStringLiteral("ViewFullScreenIcon"));
        for (int id = 0; id < 8; ++id) {
            QsRow* r = row(id);
            QVERIFY(r);
            QVERIFY(r->isVisibleTo(list));
            QCOMPARE(r->name->text(), QString());
            QCOMPARE(r->open->text(), QStringLiteral("打开"));
            QCOMPARE(r->icon->icon().pixmap(24).toImage(), stock.pixmap(24).toImage());
            // Border order: icon on the left, button on the right, name between.
            QVERIFY(r->icon->geometry().right() < r->name->geometry().left());
            QVERIFY(r->name->geometry().right() < r->open->geometry().left());
        }
        QVERIFY(list->item(8) == nullptr);
    }

    // Every row's button is in the accessibility tree, named after its entry.
    void screenReadersReachEveryButton() {
        setEntry(4, "记事本", "x");
        refreshQslist();
        QStringList buttons;
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* a,
                                                                   int depth) {
            if (!a || depth > 12)
                return;
            if (a->role() == QAccessible::Button && a->text(QAccessible::Name).startsWith("打开"))
                buttons << a->text(QAccessible::Name);
            for (int i = 0; i < a->childCount(); ++i)
                walk(a->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(list), 0);
        QCOMPARE(buttons.size(), 8);
        QVERIFY2(buttons.contains(QStringLiteral("打开 快速启动4 记事本")),
                 qPrintable(buttons.join(',')));
    }

    void rowsShowTheRecordAndEachButtonStartsItsOwnEntry() {
        recordingEntries();
        refreshQslist();
        for (int id = 0; id < 8; ++id) {
            QCOMPARE(row(id)->name->text(), QStringLiteral("项%1").arg(id + 1));
            list->ensureWidgetVisible(row(id));
            QCOMPARE(launchedBy(row(id)->open), QStringLiteral("entry %1").arg(id + 1));
        }
    }

    // Rows scrolled out of view and back, and a row object updated for another
    // row, start the entry they show, never the one they showed before.
    void reusedRowsStartTheirOwnEntry() {
        recordingEntries();
        refreshQslist();
        list->setFixedHeight(row(0)->parentWidget()->height() * 3);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        QScrollBar* bar = list->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCOMPARE(launchedBy(row(7)->open), QStringLiteral("entry 8"));
        bar->setValue(0);
        QCOMPARE(launchedBy(row(0)->open), QStringLiteral("entry 1"));

        qslistUpdateItem(6, row(1));
        QCOMPARE(row(1)->name->text(), QStringLiteral("项7"));
        QCOMPARE(launchedBy(row(1)->open), QStringLiteral("entry 7"));

        setEntry(2, "新二", script(), "", "changed");
        refreshQslist();
        QCOMPARE(row(1)->name->text(), QStringLiteral("新二"));
        QCOMPARE(launchedBy(row(1)->open), QStringLiteral("changed"));
    }

    // A row scrolled into view runs the row update again: it reads the record
    // (and the picture file) as they are then.
    void scrollingIntoViewUpdatesTheRow() {
        list->setFixedHeight(row(0)->parentWidget()->height() * 3);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        list->verticalScrollBar()->setValue(0);
        setEntry(8, "后来", "x", "/nonexistent/late.png");
        IpsettingOutPut(QStringLiteral("之前"));
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCOMPARE(row(7)->name->text(), QStringLiteral("后来"));
        QVERIFY2(boxText().startsWith(QStringLiteral("读取图标文件错误:")), qPrintable(boxText()));
    }

    void tapOnARowOnlySelectsIt() {
        recordingEntries();
        refreshQslist();
        QWidget* window = list->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        recorder.clear();
        QSignalSpy changes(list, &Qslist::selectionChanged);
        QTest::mouseClick(row(2)->name, Qt::LeftButton);
        QCOMPARE(list->selected(), 2);
        QCOMPARE(changes.size(), 1);
        // The selection is drawn: the row's background is the highlight.
        QWidget* cell = row(2)->parentWidget();
        const QPoint blank = row(2)->name->geometry().topRight() + QPoint(-2, 2);
        const QImage drawn = cell->grab().toImage();
        QCOMPARE(drawn.pixelColor(row(2)->mapTo(cell, blank)),
                 list->palette().color(QPalette::Highlight));
        QTest::qWait(300);
        QVERIFY(!std::filesystem::exists(recorder.dir() / "record"));

        // The keyboard moves the selection and reaches each row's button.
        QCOMPARE(QApplication::focusWidget(), cell);
        QTest::keyClick(cell, Qt::Key_Down);
        QCOMPARE(list->selected(), 3);
        QCOMPARE(QApplication::focusWidget(), row(3)->parentWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row(3)->open);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row(4)->parentWidget());
        QCOMPARE(list->selected(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(list->selected(), 0);
        list->Select(-1);
    }

    void aProgramThatCannotStartIsReported() {
        setEntry(5, "坏", "/nonexistent/program");
        refreshQslist();
        IpsettingOutPut(QStringLiteral("之前"));
        QTest::mouseClick(row(4)->open, Qt::LeftButton);
        QVERIFY2(boxText().startsWith(QStringLiteral("打开程序错误:")), qPrintable(boxText()));
        QVERIFY(boxText().size() > QStringLiteral("打开程序错误:").size());
    }

    void pictures() {
        const QString wide = tempFile("wide.png"), tiny = tempFile("tiny.png"),
                      junk = tempFile("junk.png");
        writePicture(wide, {40, 10}, Qt::red);
        writePicture(tiny, {4, 2}, Qt::blue);
        std::ofstream(junk.toStdString()) << "not a picture";

        setEntry(1, "宽", "x", wide.toStdString());
        setEntry(2, "小", "x", tiny.toStdString());
        setEntry(3, "坏", "x", junk.toStdString());
        IpsettingOutPut(QStringLiteral("之前"));
        refreshQslist();
        // A readable file that does not decode: blank, no message.
        QVERIFY(row(2)->icon->icon().isNull());
        QCOMPARE(boxText(), QStringLiteral("之前"));

        // Scaled into the icon's space with its aspect kept, up as well as down.
        QImage drawn = row(0)->icon->grab().toImage();
        const int side = drawn.height();
        QCOMPARE(drawn.pixelColor(side / 2, side / 2), QColor(Qt::red));
        QVERIFY(drawn.pixelColor(side / 2, 1) != QColor(Qt::red));
        drawn = row(1)->icon->grab().toImage();
        QCOMPARE(drawn.pixelColor(1, side / 2), QColor(Qt::blue));
        QVERIFY(drawn.pixelColor(side / 2, 1) != QColor(Qt::blue));

        // The file is read anew at every update.
        writePicture(wide, {40, 10}, Qt::green);
        refreshQslist();
        drawn = row(0)->icon->grab().toImage();
        QCOMPARE(drawn.pixelColor(side / 2, side / 2), QColor(Qt::green));

        // An unreadable file: the message at every update, a blank icon.
        setEntry(1, "宽", "x", "/nonexistent/icon.png");
        refreshQslist();
        QVERIFY(row(0)->icon->icon().isNull());
        QVERIFY2(boxText().startsWith(QStringLiteral("读取图标文件错误:")), qPrintable(boxText()));
        QVERIFY(boxText().contains(QStringLiteral("/nonexistent/icon.png")));
        IpsettingOutPut(QStringLiteral("之前"));
        refreshQslist();
        QVERIFY(boxText().startsWith(QStringLiteral("读取图标文件错误:")));
        QCOMPARE(getqsicon("").pixmap(24).toImage(),
                 MyTheme().Icon(QStringLiteral("ViewFullScreenIcon")).pixmap(24).toImage());
    }

    void configWindowLayout() {
        setEntry(1, "甲", "a");
        setEntry(2, "乙", "b");
        setEntry(4, "甲", "d");
        QWidget* window = openConfigWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("快速启动配置窗口"));
        QCOMPARE(window->size(), QSize(500, 240));
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);

        QComboBox* select = selector(window);
        QVERIFY(select);
        QCOMPARE(select->count(), 8);
        const QStringList names{"甲", "乙", "", "甲", "", "", "", ""};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(select->itemText(i), names[i]);
        QCOMPARE(select->currentIndex(), -1);
        QCOMPARE(select->placeholderText(), QStringLiteral("请选择配置"));

        const std::pair<const char*, const char*> rows[] = {
            {"Qsconfignewname", "自定义名称"},
            {"Qsconfignewpath", "示例:`c:\\1.exe`或`mstsc`"},
            {"Qsconfignewicon", "支持png,jpg格式,为空使用默认图标,格式同上"},
            {"Qsconfignewcmmd", "支持`-`和`/`开始的参数,可为空"},
        };
        const QStringList captions{"名称", "路径", "图标", "启动参数"};
        QCOMPARE(QString::fromUtf8(rows[1].second).count(QLatin1Char('\\')), 1);
        QList<QWidget*> cells{select};
        for (int i = 0; i < 4; ++i) {
            QLineEdit* e = entry(window, rows[i].first);
            QVERIFY2(e, rows[i].first);
            QCOMPARE(e->placeholderText(), QString::fromUtf8(rows[i].second));
            QLabel* caption = nullptr;
            for (QLabel* l : window->findChildren<QLabel*>())
                if (l->buddy() == e)
                    caption = l;
            QVERIFY(caption);
            QCOMPARE(caption->text(), captions[i]);
            QVERIFY(caption->geometry().right() < e->geometry().left());
            cells << e->parentWidget();
        }
        QPushButton* button = submitButton(window);
        QVERIFY(button);
        cells << button;
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(cells[i]->parentWidget(), window);
            QVERIFY(qAbs(cells[i]->height() - cells[0]->height()) <= 1);
            if (i > 0)
                QVERIFY(cells[i]->y() > cells[i - 1]->y());
        }
    }

    // Picking fills from the last entry with the name; saving writes the first.
    void duplicateNames() {
        setEntry(2, "同名", "path2", "icon2", "cmmd2");
        setEntry(5, "同名", "path5", "icon5", "cmmd5");
        QWidget* window = openConfigWindow();
        pick(window, 1);
        QCOMPARE(entry(window, "Qsconfignewname")->text(), QStringLiteral("同名"));
        QCOMPARE(entry(window, "Qsconfignewpath")->text(), QStringLiteral("path5"));
        QCOMPARE(entry(window, "Qsconfignewicon")->text(), QStringLiteral("icon5"));
        QCOMPARE(entry(window, "Qsconfignewcmmd")->text(), QStringLiteral("cmmd5"));
        QCOMPARE(selectqsconfig(), std::string("同名"));

        QTest::keyClicks(entry(window, "Qsconfignewpath"), "/x");
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        QCOMPARE(Configdate().Qsconfig_(2).Path, std::string("path5/x"));
        QCOMPARE(Configdate().Qsconfig_(2).Icon, std::string("icon5"));
        QCOMPARE(Configdate().Qsconfig_(5).Path, std::string("path5"));
        QCOMPARE(Configdate().Qsconfig_(5).Name, std::string("同名"));
    }

    void emptiedNameBecomesUndefined() {
        setEntry(6, "六", "p");
        QWidget* window = openConfigWindow();
        pick(window, 5);
        entry(window, "Qsconfignewname")->clear();
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        QCOMPARE(Configdate().Qsconfig_(6).Name, std::string("未定义"));
        QCOMPARE(Configdate().Qsconfig_(6).Path, std::string("p"));
        QCOMPARE(row(5)->name->text(), QStringLiteral("未定义"));
    }

    void submitWithoutSelectionOpensTheMessageWindow() {
        QPointer<QWidget> window = openConfigWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        const QList<QWidget*> messages = topLevels("Errwindow");
        QCOMPARE(messages.size(), 1);
        QWidget* message = messages.first();
        QVERIFY(QTest::qWaitForWindowExposed(message));
        QCOMPARE(message->windowTitle(), QStringLiteral("快速启动配置窗口"));
        QCOMPARE(message->size(), QSize(240, 100));
        auto* label = message->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("请选择配置"));
        QVERIFY(qAbs(label->geometry().center().x() - message->rect().center().x()) <= 1);
        QVERIFY(qAbs(label->geometry().center().y() - message->rect().center().y()) <= 1);
        QVERIFY(message->findChildren<QPushButton*>().isEmpty());
        QVERIFY(window && window->isVisible());
        QCOMPARE(Configdate().Qsconfig_(1).Name, std::string());
    }

    // An entry with an empty name cannot be selected: its pick fills the
    // entries but leaves the selector and the selection empty.
    void anEmptyNameSelectsNothing() {
        for (std::size_t k = 1; k <= 8; ++k)
            setEntry(k, "名" + std::to_string(k), "p");
        setEntry(3, "", "p3");
        setEntry(7, "", "p7");
        QWidget* window = openConfigWindow();
        pick(window, 2);
        QCOMPARE(selector(window)->currentIndex(), -1);
        QCOMPARE(entry(window, "Qsconfignewpath")->text(), QStringLiteral("p7"));
        QVERIFY(selectqsconfig().empty());
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        QCOMPARE(topLevels("Errwindow").size(), 1);
        QCOMPARE(Configdate().Qsconfig_(3).Path, std::string("p3"));
    }

    void aKeyboardPickFillsTheEntries() {
        setEntry(1, "键盘", "kp");
        QWidget* window = openConfigWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QComboBox* select = selector(window);
        select->setFocus();
        QTest::keyClick(select, Qt::Key_Down);
        QCOMPARE(select->currentIndex(), 0);
        QCOMPARE(entry(window, "Qsconfignewpath")->text(), QStringLiteral("kp"));
        QCOMPARE(selectqsconfig(), std::string("键盘"));
    }

    // The texts and the selection belong to the program: a new window shows
    // them and saves into the entry picked before; open windows share them.
    void textsOutliveTheWindow() {
        setEntry(3, "三", "p3", "i3", "c3");
        QPointer<QWidget> first = openConfigWindow();
        pick(first, 2);
        entry(first, "Qsconfignewcmmd")->setText("typed");
        first->close();
        QTRY_VERIFY(!first);

        QWidget* second = openConfigWindow();
        QCOMPARE(selector(second)->currentIndex(), -1);
        QCOMPARE(entry(second, "Qsconfignewname")->text(), QStringLiteral("三"));
        QCOMPARE(entry(second, "Qsconfignewcmmd")->text(), QStringLiteral("typed"));
        QWidget* third = openConfigWindow();
        QVERIFY(third != second);
        QTest::keyClicks(entry(third, "Qsconfignewname"), "!");
        QCOMPARE(entry(second, "Qsconfignewname")->text(), QStringLiteral("三!"));
        QCOMPARE(sharedText(&IpCalc::Qsconfignewname), QStringLiteral("三!"));

        QTest::mouseClick(submitButton(second), Qt::LeftButton);
        QCOMPARE(Configdate().Qsconfig_(3).Name, std::string("三!"));
        QCOMPARE(Configdate().Qsconfig_(3).Cmmd, std::string("typed"));
        QCOMPARE(Configdate().Qsconfig_(3).Path, std::string("p3"));
        // The other window still shows the entries, now emptied.
        QCOMPARE(entry(third, "Qsconfignewname")->text(), QString());
    }

    // Entry 3 saved through the window: row 2 shows it at once and starts it.
    void aSaveRefreshesTheList() {
        setEntry(3, "旧", "old");
        refreshQslist();
        QCOMPARE(row(2)->name->text(), QStringLiteral("旧"));
        QPointer<QWidget> window = openConfigWindow();
        pick(window, 2);
        entry(window, "Qsconfignewname")->setText("新名");
        entry(window, "Qsconfignewpath")->setText(QString::fromStdString(script()));
        entry(window, "Qsconfignewcmmd")->setText("-x 新");
        QTest::mouseClick(submitButton(window), Qt::LeftButton);

        QCOMPARE(row(2)->name->text(), QStringLiteral("新名"));
        QTRY_VERIFY(!window);
        for (auto member : {&IpCalc::Qsconfignewname, &IpCalc::Qsconfignewpath,
                            &IpCalc::Qsconfignewicon, &IpCalc::Qsconfignewcmmd})
            QCOMPARE(sharedText(member), QString());
        QVERIFY(selectqsconfig().empty());
        QCOMPARE(launchedBy(row(2)->open), QStringLiteral("-x 新"));

        // The entry is in config.json: a fresh record read from it has it.
        Configdate() = Allconfig{};
        Getipconfig("AllIpConfig");
        QCOMPARE(Configdate().Qsconfig_(3).Name, std::string("新名"));
        QCOMPARE(Configdate().Qsconfig_(3).Path, script());
        QCOMPARE(Configdate().Qsconfig_(3).Cmmd, std::string("-x 新"));
        refreshQslist();
        QCOMPARE(row(2)->name->text(), QStringLiteral("新名"));
    }

    // A write that fails still empties the texts and the selection, refreshes
    // the list from the record and closes the window.
    void aFailedWriteStillEmptiesAndCloses() {
        setEntry(5, "五", "p5");
        useConfigDirectory((recorder.dir() / "missing").string());
        QPointer<QWidget> window = openConfigWindow();
        pick(window, 4);
        entry(window, "Qsconfignewname")->setText("新五");
        IpsettingOutPut(QStringLiteral("之前"));
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        useConfigDirectory(recorder.dir().string());
        QVERIFY2(boxText().startsWith(QStringLiteral("删除原配置文件错误:")),
                 qPrintable(boxText()));
        QTRY_VERIFY(!window);
        QCOMPARE(Configdate().Qsconfig_(5).Name, std::string("新五"));
        QCOMPARE(row(4)->name->text(), QStringLiteral("新五"));
        QCOMPARE(sharedText(&IpCalc::Qsconfignewname), QString());
        QVERIFY(selectqsconfig().empty());
    }

    // The picked name gone from the record by the time of the save: nothing
    // is written or emptied, the window still closes.
    void aVanishedNameSavesNothing() {
        setEntry(4, "四", "p4");
        QPointer<QWidget> window = openConfigWindow();
        pick(window, 3);
        entry(window, "Qsconfignewpath")->setText("changed");
        Configdate().Qsconfig_(4).Name = "改过";
        QTest::mouseClick(submitButton(window), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QCOMPARE(Configdate().Qsconfig_(4).Path, std::string("p4"));
        QCOMPARE(sharedText(&IpCalc::Qsconfignewpath), QStringLiteral("changed"));
        QCOMPARE(selectqsconfig(), std::string("四"));
        QCOMPARE(row(3)->name->text(), QStringLiteral("改过"));
    }

    void cleanupTestCase() { delete host; }
};

QTEST_MAIN(QuickstartTest)
#include "quickstart_test.moc"
