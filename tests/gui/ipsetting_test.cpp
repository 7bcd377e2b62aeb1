// The first tab: its widgets, the preset buttons, the save row, the adapter
// selector and the form's buttons. config.json lives in a directory of the
// test's own.
#include "core/config/configfile.h"
#include "core/config/configjson.h"
#include "gui/ipsetting/configstore.h"
#include "gui/ipsetting/ipsetting.h"
#include "gui/ipsetting/netcardselector.h"
#include "gui/ipsetting/netcommands.h"
#include "gui/quickstart/qslist.h"
#include "gui/quickstart/rows.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/mainwindow.h"
#include "gui/shell/sinks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vardolin;
using namespace vardolin::gui;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString shown() {
    return ipcalc().IpsettingOutPutWindow->toPlainText();
}

QStringList captions() {
    QStringList out;
    for (const auto& b : ipcalc().getipconfig)
        out << b->text();
    return out;
}

QStringList options(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The widgets that a layout holds, in order.
QList<QWidget*> laidOut(QWidget* container) {
    QList<QWidget*> out;
    QLayout* layout = container->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            out << w;
    return out;
}

QStringList names(const QList<QWidget*>& widgets) {
    QStringList out;
    for (QWidget* w : widgets)
        out << w->objectName();
    return out;
}

// The five form entries, in the form's order.
QList<QLineEdit*> formEntries() {
    const auto entries = ipcalc().formEntries();
    return {entries.begin(), entries.end()};
}

// Missing texts leave their entries empty.
void fillForm(const QStringList& texts) {
    const QList<QLineEdit*> entries = formEntries();
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setText(texts.value(i));
}

QStringList formTexts() {
    QStringList out;
    for (QLineEdit* e : formEntries())
        out << e->text();
    return out;
}

Configip preset(const std::string& name, const std::string& ip = "") {
    return {name, ip, ip.empty() ? "" : "255.255.255.0", "", "", ""};
}

} // namespace

class IpsettingTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QWidget* window = nullptr;
    QWidget* tab = nullptr;

    QString configPath() const { return dir.filePath(QStringLiteral("config.json")); }
    QPushButton* presetButton(int i) { return ipcalc().getipconfig[i - 1]; }
    QComboBox* saveselect() { return ipcalc().saveselect; }
    QPushButton* child(const char* name) {
        return tab->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Puts `record` into config.json as a save would, and brings the tab up
    // to date with it.
    void useFile(const Allconfig& record) {
        writeFile(configPath(), QByteArray::fromStdString(formatConfig(record)));
        Configdate() = Allconfig();
        Flushipconfig();
        QCOMPARE(Configdate(), record);
    }

    Allconfig fileRecord() {
        Allconfig record;
        const MergeResult r = mergeConfig(record, readFile(configPath()).toStdString());
        if (!r.ok())
            qWarning("config.json does not read back: %s", r.error.c_str());
        return record;
    }

    void typeIntoSaveselect(const QString& text) {
        saveselect()->lineEdit()->clear();
        for (const QChar ch : text) // as typed, Chinese included
            QTest::sendKeyEvent(QTest::Click, saveselect()->lineEdit(), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        QCOMPARE(saveselect()->currentText(), text);
    }

    void save() { QTest::mouseClick(child("savebtn"), Qt::LeftButton); }

    // Picks option `index` the way a user does: in the open drop-down.
    static void pick(QComboBox* box, int index) {
        box->showPopup();
        QAbstractItemView* view = box->view();
        view->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        useConfigDirectory(dir.path().toStdString());
        window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        tab = window->findChild<QWidget*>(QStringLiteral("IpsettingWindow"));
        QVERIFY(tab);
    }

    // Runs first: the program started in a directory without config.json.
    void firstStartWithoutConfig() {
        QVERIFY(!QFile::exists(configPath()));
        QCOMPARE(shown(), QStringLiteral("无"));
        QCOMPARE(captions(), QStringList(5, QString()));
        QCOMPARE(options(saveselect()), QStringList(5, QString()));
        QCOMPARE(saveselect()->currentText(), QString());
        QCOMPARE(saveselect()->lineEdit()->placeholderText(), QStringLiteral("请选择配置项"));
        auto* selectcard = tab->findChild<NetcardSelector*>(QStringLiteral("selectcard"));
        QVERIFY(selectcard);
        QCOMPARE(selectcard->currentIndex(), -1);
        QCOMPARE(selectcard->placeholderText(), QStringLiteral("请选择网卡"));
        QCOMPARE(selectcard->count(), getnetcard().size());
        QVERIFY(ipcalc().IpsettingOutPutWindow->isReadOnly());
        QCOMPARE(Configdate(), Allconfig());
        auto* list = qobject_cast<Qslist*>(ipcalc().Qslist.data());
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 8);
        for (int id = 0; id < 8; ++id) {
            auto* row = qobject_cast<QsRow*>(list->item(id));
            QVERIFY(row);
            QCOMPARE(row->name->text(), QString());
        }
    }

    void widgetTreeAndCaptions() {
        QCOMPARE(names(laidOut(tab)), (QStringList{"ipsetting", "qsb"}));
        auto* ipsetting = tab->findChild<QWidget*>("ipsetting");
        QCOMPARE(names(laidOut(ipsetting)),
                 (QStringList{"savebor", "getsetting", "selectnethbox", "IpSettingForm"}));

        auto* savebor = tab->findChild<QWidget*>("savebor");
        QCOMPARE(names(laidOut(savebor)), (QStringList{"savelable", "saveselect", "savebtn"}));
        QCOMPARE(laidOut(savebor)[1], saveselect());
        QCOMPARE(tab->findChild<QLabel*>("savelable")->text(), QStringLiteral("保存配置到:"));
        QCOMPARE(tab->findChild<QLabel*>("savelable")->buddy(), saveselect());
        QCOMPARE(child("savebtn")->text(), QStringLiteral("保存"));
        QVERIFY(saveselect()->isEditable());
        QCOMPARE(saveselect()->placeholderText(), QStringLiteral("请选择配置项"));
        // saveselect takes the remaining width of its row.
        QVERIFY(saveselect()->width() > child("savebtn")->width());

        auto* getsetting = tab->findChild<QWidget*>("getsetting");
        QCOMPARE(names(laidOut(getsetting)),
                 (QStringList{"getipconfiglable", "getipconfig1", "getipconfig2", "getipconfig3",
                              "getipconfig4", "getipconfig5", "dhcp"}));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(laidOut(getsetting)[i], presetButton(i));
        QCOMPARE(tab->findChild<QLabel*>("getipconfiglable")->text(),
                 QStringLiteral("读取配置从:"));
        QCOMPARE(child("dhcp")->text(), QStringLiteral("使用DHCP"));

        auto* selectnethbox = tab->findChild<QWidget*>("selectnethbox");
        QCOMPARE(names(laidOut(selectnethbox)), (QStringList{"selectcard", "flushnetcardbutton"}));
        auto* grid = qobject_cast<QGridLayout*>(selectnethbox->layout());
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(child("flushnetcardbutton")->text(), QStringLiteral("刷新网卡"));
        QVERIFY(qAbs(laidOut(selectnethbox)[0]->width() - laidOut(selectnethbox)[1]->width()) <= 1);

        auto* form = tab->findChild<QWidget*>("IpSettingForm");
        auto* formLayout = qobject_cast<QFormLayout*>(form->layout());
        QVERIFY(formLayout);
        IpCalc& c = ipcalc();
        const std::pair<QString, QWidget*> rows[] = {
            {"IP地址:", c.IpSettingInputIP},   {"子网掩码:", c.IpSettingInputMASK},
            {"网关:", c.IpSettingInputGETWAY}, {"DNS1:", c.IpSettingInputDNS1},
            {"DNS2:", c.IpSettingInputDNS2},   {"当前信息", c.IpsettingOutPutWindow},
        };
        QCOMPARE(formLayout->rowCount(), 7);
        for (int r = 0; r < 6; ++r) {
            QWidget* field = formLayout->itemAt(r, QFormLayout::FieldRole)->widget();
            QCOMPARE(field, rows[r].second);
            auto* label = qobject_cast<QLabel*>(formLayout->labelForField(field));
            QVERIFY(label);
            QCOMPARE(label->text(), rows[r].first);
            QCOMPARE(label->buddy(), field); // what a screen reader names the entry by
        }
        QWidget* buttonRow = formLayout->itemAt(6, QFormLayout::SpanningRole)->widget();
        QVERIFY(buttonRow);
        QStringList buttonTexts;
        for (QWidget* w : laidOut(buttonRow))
            buttonTexts << qobject_cast<QPushButton*>(w)->text();
        QCOMPARE(buttonTexts, (QStringList{"清空表单", "执行配置"}));

        auto* qsb = tab->findChild<QWidget*>("qsb");
        QCOMPARE(names(laidOut(qsb)), (QStringList{"qslable", "Qslist", "qssetbutton"}));
        QCOMPARE(laidOut(qsb)[1], ipcalc().Qslist.data());
        const QString qs = tab->findChild<QLabel*>("qslable")->text();
        QCOMPARE(qs, QStringLiteral("快速启动:") + QString(34, ' '));
        QCOMPARE(qs.toUtf8().size(), 47);
        QCOMPARE(child("qssetbutton")->text(), QStringLiteral("配置"));
        // The label's trailing spaces make the column that wide; the list takes
        // the height between label and button.
        QVERIFY(qsb->width() >=
                tab->findChild<QLabel*>("qslable")->fontMetrics().horizontalAdvance(qs));
        QVERIFY(ipcalc().Qslist->height() > child("qssetbutton")->height());
    }

    void presetTapLoadsTheLastPresetOfThatName() {
        Allconfig r;
        r.Configip_(1) = {"办公室", "10.0.0.1", "255.0.0.0", "10.0.0.254", "1.1.1.1", "8.8.8.8"};
        r.Configip_(3) = {"办公室", "10.0.0.3", "255.0.0.0", "", "", ""};
        r.Qsconfig_(1).Name = "办公室";
        useFile(r);
        QCOMPARE(captions(), (QStringList{"办公室", "", "办公室", "", ""}));
        fillForm({"x", "x", "x", "x", "x"});
        QTest::mouseClick(presetButton(1), Qt::LeftButton);
        QCOMPARE(formTexts(), (QStringList{"10.0.0.3", "255.0.0.0", "", "", ""}));
        // A name that only presets 2, 4 and 5 carry (the empty one) loads preset 5.
        r.Configip_(5) = {"", "5.5.5.5", "", "", "", ""};
        useFile(r);
        QTest::mouseClick(presetButton(2), Qt::LeftButton);
        QCOMPARE(formTexts()[0], QStringLiteral("5.5.5.5"));
    }

    void handEditedRenameBetweenTaps() {
        Allconfig r;
        r.Configip_(2) = preset("旧", "2.2.2.1");
        useFile(r);
        Allconfig edited = r;
        edited.Configip_(2) = preset("新", "2.2.2.2");
        writeFile(configPath(), QByteArray::fromStdString(formatConfig(edited)));
        fillForm({});
        IpsettingOutPut(QStringLiteral("之前"));

        // The first tap looks up the caption's old name: nothing is loaded, but
        // the reload brings the new name into the record.
        QTest::mouseClick(presetButton(2), Qt::LeftButton);
        QCOMPARE(formTexts(), QStringList(5, QString()));
        QCOMPARE(Configdate().Configip_(2).Name, "新");
        QCOMPARE(presetButton(2)->text(), QStringLiteral("旧"));
        QCOMPARE(shown(), QStringLiteral("之前"));

        QTest::mouseClick(presetButton(2), Qt::LeftButton);
        QCOMPARE(formTexts()[0], QStringLiteral("2.2.2.2"));
        QCOMPARE(presetButton(2)->text(), QStringLiteral("旧")); // a tap changes no caption
    }

    void brokenHandEditShowsTheParseErrorAndKeepsTheRecord() {
        Allconfig r;
        r.Configip_(1) = preset("甲", "1.1.1.1");
        useFile(r);
        writeFile(configPath(), "{\"configip_1\": {\"name\": \"乙\",}}");
        fillForm({});
        QTest::mouseClick(presetButton(1), Qt::LeftButton);
        QVERIFY2(shown().startsWith(QStringLiteral("解析配置文件错误:")), qPrintable(shown()));
        QCOMPARE(Configdate(), r);
        QCOMPARE(formTexts()[0], QString()); // the load stops after the failed read
    }

    void saveIntoTheSelectedPreset() {
        Allconfig r;
        r.Configip_(1) = preset("A");
        r.Configip_(2) = preset("B");
        r.Qsconfig_(3) = {"远程", "mstsc", "", ""};
        useFile(r);
        saveselect()->setCurrentIndex(1); // picked from the options
        QCOMPARE(saveselect()->currentText(), QStringLiteral("B"));
        fillForm({"192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "114.114.114.114"});
        save();

        Allconfig expected = r;
        expected.Configip_(2) = {"192.168.1.10", "192.168.1.10", "255.255.255.0",
                                 "192.168.1.1",  "8.8.8.8",      "114.114.114.114"};
        QCOMPARE(readFile(configPath()), QByteArray::fromStdString(formatConfig(expected)));
        QCOMPARE(Configdate(), expected);
        QCOMPARE(presetButton(2)->text(), QStringLiteral("192.168.1.10"));
        QCOMPARE(options(saveselect()), (QStringList{"A", "192.168.1.10", "", "", ""}));
        QCOMPARE(saveselect()->currentText(), QString());
        QCOMPARE(saveselect()->currentIndex(), -1);
        QCOMPARE(shown(), QStringLiteral("保存成功"));
    }

    void saveWithAnEmptyAddressNamesThePresetUndefined() {
        Allconfig r;
        r.Configip_(1) = preset("A");
        r.Configip_(2) = preset("B");
        r.Configip_(3) = preset("C");
        useFile(r);
        fillForm({"", "255.0.0.0"});
        typeIntoSaveselect("B");
        save();
        QCOMPARE(Configdate().Configip_(2), (Configip{"未定义", "", "255.0.0.0", "", "", ""}));
        typeIntoSaveselect("C");
        save();
        QCOMPARE(captions(), (QStringList{"A", "未定义", "未定义", "", ""}));

        // With two presets named "未定义", saving under that name always writes
        // the lower-numbered one.
        for (const char* mask : {"255.255.0.0", "255.255.255.0"}) {
            fillForm({"", mask});
            typeIntoSaveselect("未定义");
            save();
            QCOMPARE(fileRecord().Configip_(2).Mask, mask);
            QCOMPARE(fileRecord().Configip_(3).Mask, "255.0.0.0");
        }
    }

    void saveIntoTheFirstOfTwoPresetsWithOneName() {
        Allconfig r;
        r.Configip_(2) = preset("同名", "1.1.1.2");
        r.Configip_(4) = preset("同名", "1.1.1.4");
        r.Configip_(1).Name = r.Configip_(3).Name = r.Configip_(5).Name = "x";
        useFile(r);
        QCOMPARE(presetButton(2)->text(), presetButton(4)->text());
        fillForm({"9.9.9.9"});
        typeIntoSaveselect("同名");
        save();
        QCOMPARE(fileRecord().Configip_(2).Ip, "9.9.9.9");
        QCOMPARE(fileRecord().Configip_(4), r.Configip_(4));
    }

    void emptyTextSavesIntoTheFirstPresetWithAnEmptyName() {
        Allconfig r;
        r.Configip_(1) = preset("A");
        useFile(r); // presets 2 to 5 have empty names
        fillForm({"3.3.3.3"});
        typeIntoSaveselect("");
        save();
        QCOMPARE(fileRecord().Configip_(2).Name, "3.3.3.3");
        QCOMPARE(fileRecord().Configip_(3).Name, "");
        QCOMPARE(shown(), QStringLiteral("保存成功"));
    }

    void emptyTextWithoutAnEmptyNameWritesNothing() {
        Allconfig r;
        for (std::size_t i = 1; i <= 5; ++i)
            r.Configip_(i) = preset("P" + std::to_string(i));
        useFile(r);
        const QByteArray hand = "{\"configip_1\":{\"name\":\"P1\"}}"; // not our layout
        writeFile(configPath(), hand);
        fillForm({"4.4.4.4"});
        typeIntoSaveselect("");
        save();
        QCOMPARE(shown(), QStringLiteral("请选择配置项"));
        QCOMPARE(readFile(configPath()), hand);
    }

    void typedNameOfNoPresetWritesBackWhatWasRead() {
        Allconfig r;
        r.Configip_(1) = preset("A", "1.1.1.1");
        useFile(r);
        // A hand edit in another layout, with a case-variant key.
        writeFile(configPath(),
                  "{\"CONFIGIP_1\": {\"name\": \"A2\"}, \"qsconfig_2\": {\"path\": \"p\"}}");
        fillForm({"5.5.5.5"});
        typeIntoSaveselect("无此名");
        save();
        Allconfig expected = r;
        expected.Configip_(1).Name = "A2";
        expected.Qsconfig_(2).Path = "p";
        QCOMPARE(readFile(configPath()), QByteArray::fromStdString(formatConfig(expected)));
        QCOMPARE(shown(), QStringLiteral("保存成功"));
        QCOMPARE(saveselect()->currentText(), QString());
    }

    void brokenFileIsBackedUpBeforeTheSave() {
        useFile(Allconfig());
        const QByteArray broken = "{\"configip_1\": {\"name\": \"手改\" \"ip\": \"1.1.1.1\"}}";
        writeFile(configPath(), broken);
        fillForm({"6.6.6.6"});
        typeIntoSaveselect("");
        save();
        QCOMPARE(shown(), QStringLiteral("保存成功"));
        QCOMPARE(readFile(configPath() + ".bak"), broken);
        QCOMPARE(fileRecord().Configip_(1).Name, "6.6.6.6");
        QFile::remove(configPath() + ".bak");
    }

    // The configuration directory does not exist: the write fails, the reload
    // after it fails too, and the changed preset stays in memory and on its
    // button.
    void failedSaveKeepsTheChangeInMemory() {
        useFile(Allconfig());
        const QString gone = dir.filePath(QStringLiteral("gone"));
        useConfigDirectory(gone.toStdString());
        fillForm({"7.7.7.7", "255.0.0.0"});
        typeIntoSaveselect("");
        save();
        useConfigDirectory(dir.path().toStdString());
        QVERIFY2(shown().startsWith(QStringLiteral("解析配置文件错误:")), qPrintable(shown()));
        QVERIFY(!QFileInfo::exists(gone));
        QCOMPARE(Configdate().Configip_(1).Ip, "7.7.7.7");
        QCOMPARE(presetButton(1)->text(), QStringLiteral("7.7.7.7"));
        QCOMPARE(fileRecord().Configip_(1).Ip, "");
    }

    // A read-only directory with config.json in it: the write's failure stays
    // in the box.
    void saveIntoAReadOnlyDirectory() {
        useFile(Allconfig());
        const QByteArray before = readFile(configPath());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("directory permissions do not stop this user (root)");
        }
        fillForm({"8.8.8.8"});
        typeIntoSaveselect("");
        save();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(shown().startsWith(QStringLiteral("删除原配置文件错误:")), qPrintable(shown()));
        QCOMPARE(readFile(configPath()), before);
    }

    void clearFormButtonEmptiesTheForm() {
        fillForm({"1", "2", "3", "4", "5"});
        IpsettingOutPut(QStringLiteral("留着"));
        QTest::mouseClick(tab->findChild<QPushButton*>("IpSettingFormCancel"), Qt::LeftButton);
        QCOMPARE(formTexts(), QStringList(5, QString()));
        QCOMPARE(shown(), QStringLiteral("留着"));
    }

    // Before any adapter is picked, "执行配置" and "使用DHCP" refuse at once.
    void submitAndDhcpNeedAnAdapter() {
        if (!selectedAdapter().netcardname.empty())
            QSKIP("an adapter is already chosen");
        fillForm({"192.168.1.10", "255.255.255.0"});
        IpsettingOutPut(QStringLiteral("之前"));
        QTest::mouseClick(tab->findChild<QPushButton*>("IpSettingFormSubmit"), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("请选择网卡."));
        IpsettingOutPut(QStringLiteral("之前"));
        QTest::mouseClick(child("dhcp"), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("请选择网卡."));
    }

    // Every pick loads the adapter, also a pick of the line already shown.
    void pickingAnAdapterLoadsItEveryTime() {
        auto* selectcard = tab->findChild<NetcardSelector*>("selectcard");
        selectcard->replaceOptions(getnetcard());
        if (selectcard->count() == 0)
            QSKIP("this machine has no adapter besides loopback");
        const QStringList typed(5, QStringLiteral("x"));
        fillForm(typed);
        pick(selectcard, 0);
        const QString line = selectcard->itemText(0);
        QCOMPARE(selectcard->shownText(), line);
        QCOMPARE(QString::fromStdString(selectedAdapter().netcardindex), line.section(' ', 0, 0));
        QVERIFY(!selectedAdapter().netcardname.empty());
        const QStringList loaded = formTexts();
        QVERIFY(loaded != typed); // the form was cleared and refilled

        fillForm(typed);
        pick(selectcard, 0);
        QCOMPARE(formTexts(), loaded);
    }

    // Refreshing replaces the options and keeps what the selector shows, also
    // a line that the new list no longer holds.
    void refreshKeepsTheShownLine() {
        NetcardSelector selector;
        selector.setPlaceholderText(QStringLiteral("请选择网卡"));
        const QString a = "3        以太网        UP", b = "7        WLAN        DOWN";
        selector.replaceOptions({a, b});
        QCOMPARE(selector.currentIndex(), -1);
        QCOMPARE(selector.shownText(), QString());
        QSignalSpy picks(&selector, &QComboBox::activated);
        selector.setCurrentIndex(1);
        emit selector.activated(1);
        selector.replaceOptions({b, a}); // listings come in any order
        QCOMPARE(selector.shownText(), b);
        QCOMPARE(selector.currentIndex(), 0);
        selector.replaceOptions({a});
        QCOMPARE(selector.shownText(), b);
        QCOMPARE(options(&selector), QStringList{a});
        selector.setCurrentIndex(0);
        emit selector.activated(0);
        QCOMPARE(selector.shownText(), a);
        QCOMPARE(picks.count(), 2); // replacing options picked nothing

        auto* selectcard = tab->findChild<NetcardSelector*>("selectcard");
        selectcard->replaceOptions({a});
        selectcard->setCurrentIndex(0);
        const AdapterSelection before = selectedAdapter();
        fillForm({"x"});
        QTest::mouseClick(child("flushnetcardbutton"), Qt::LeftButton);
        QCOMPARE(options(selectcard), getnetcard());
        QCOMPARE(selectcard->shownText(), a);
        // The refresh loads no adapter.
        QCOMPARE(formTexts()[0], QStringLiteral("x"));
        QCOMPARE(selectedAdapter().netcardindex, before.netcardindex);
    }
};

QTEST_MAIN(IpsettingTest)
#include "ipsetting_test.moc"
