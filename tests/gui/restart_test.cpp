// A newcomer's first session: start in an empty directory, save a preset,
// quit; start again and load it. Each session is a process of its own, run
// from this test as the program would be run.
#include "core/config/configjson.h"
#include "gui/ipsetting/configstore.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

using namespace vardolin;
using namespace vardolin::gui;

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "session check failed: %s\n", what);
        ++failures;
    }
}

QString shown() {
    return ipcalc().IpsettingOutPutWindow->toPlainText();
}

// The first session: the form is typed in and saved into preset 1.
void saveSession(QWidget* window) {
    IpCalc& c = ipcalc();
    expect(shown() == QStringLiteral("无"), "a fresh start shows 无");
    expect(c.getipconfig[0]->text().isEmpty(), "a fresh start has empty captions");
    QTest::keyClicks(c.IpSettingInputIP, "10.1.2.3");
    QTest::keyClicks(c.IpSettingInputMASK, "255.255.255.0");
    QTest::keyClicks(c.IpSettingInputGETWAY, "10.1.2.1");
    QTest::keyClicks(c.IpSettingInputDNS1, "10.1.2.53");
    // The selector's empty text names the first preset with an empty name.
    QTest::mouseClick(window->findChild<QPushButton*>("savebtn"), Qt::LeftButton);
    expect(shown() == QStringLiteral("保存成功"), "the save succeeds");
    expect(c.getipconfig[0]->text() == QStringLiteral("10.1.2.3"), "preset 1 takes the address");
}

// The second session: the saved preset is there and loads into the form.
void loadSession(QWidget*) {
    IpCalc& c = ipcalc();
    expect(c.getipconfig[0]->text() == QStringLiteral("10.1.2.3"), "the caption survives");
    expect(c.IpSettingInputIP->text().isEmpty(), "the form starts empty");
    QTest::mouseClick(c.getipconfig[0], Qt::LeftButton);
    expect(c.IpSettingInputIP->text() == QStringLiteral("10.1.2.3"), "the address loads");
    expect(c.IpSettingInputMASK->text() == QStringLiteral("255.255.255.0"), "the mask loads");
    expect(c.IpSettingInputGETWAY->text() == QStringLiteral("10.1.2.1"), "the gateway loads");
    expect(c.IpSettingInputDNS1->text() == QStringLiteral("10.1.2.53"), "DNS1 loads");
    expect(c.IpSettingInputDNS2->text().isEmpty(), "DNS2 stays empty");
}

// Runs one session as the program runs: start-up, the user's steps, closing
// the main window ends the event loop.
int runSession(int argc, char** argv, const QString& phase, const QString& dir) {
    QApplication app(argc, argv);
    useConfigDirectory(dir.toStdString());
    QWidget* window = startProgram();
    QTimer::singleShot(0, window, [window, phase] {
        if (phase == QLatin1String("save"))
            saveSession(window);
        else
            loadSession(window);
        window->close();
    });
    const int status = app.exec();
    return status == 0 && failures == 0 ? 0 : 1;
}

} // namespace

class RestartTest : public QObject {
    Q_OBJECT

    static int session(const QString& phase, const QString& dir) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--session", phase, dir});
        if (!p.waitForFinished(60000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    void savePresetQuitStartAgainLoadIt() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(session("save", dir.path()), 0);

        Allconfig expected;
        expected.Configip_(1) = {"10.1.2.3", "10.1.2.3",  "255.255.255.0",
                                 "10.1.2.1", "10.1.2.53", ""};
        QFile file(dir.filePath("config.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QCOMPARE(bytes, QByteArray::fromStdString(formatConfig(expected)));
        QVERIFY(bytes.startsWith("{\n\t\"configip_1\": {\n\t\t\"name\": \"10.1.2.3\",\n"));
        QVERIFY(bytes.endsWith("\t\t\"cmmd\": \"\"\n\t}\n}"));
        QVERIFY(!bytes.contains('\r'));

        QCOMPARE(session("load", dir.path()), 0);
        QFile again(dir.filePath("config.json"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), bytes); // loading writes nothing
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--session")
        return runSession(1, argv, QString::fromLocal8Bit(argv[2]),
                          QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    RestartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "restart_test.moc"
