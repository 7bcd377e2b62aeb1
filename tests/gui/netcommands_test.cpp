// The adapter operations called directly on the built program: the real
// adapters with the program's stand-ins for route and netsh, and fixture
// programs for the judgements.
#include "asyncinput.h"
#include "common/consoletexts.h"
#include "common/fixtureprograms.h"
#include "core/netcmd/fields.h"
#include "core/netcmd/runcommand.h"
#include "core/shell/ipcheck.h"
#include "gui/ipsetting/netcommands.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/sinks.h"
#include "platform/adapters.h"
#include "platform/files.h"
#include "startprogram.h"

#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using namespace vardolin;
using namespace vardolin::gui;
using Strings = std::vector<std::string>;

namespace {

bool noPause(std::stop_token, std::chrono::steady_clock::duration) {
    return true;
}

// What a pause saw of the window while it ran.
struct DuringPause {
    std::atomic<int> pauses{0};
    QString boxText;
    QPointer<QPushButton> probe;
};
DuringPause during;

// A pause that, the first time, has the GUI thread note the output box and
// queue a click on the probe button, and then waits a little.
bool watchingPause(std::stop_token stop, std::chrono::steady_clock::duration) {
    if (during.pauses++ == 0) {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                during.boxText = ipcalc().IpsettingOutPutWindow->toPlainText();
                vardolin::testing::queueClick(during.probe);
            },
            Qt::QueuedConnection);
    }
    return sleepFor(stop, std::chrono::milliseconds(150));
}

QStringList formTexts() {
    IpCalc& c = ipcalc();
    return {c.IpSettingInputIP->text(), c.IpSettingInputMASK->text(),
            c.IpSettingInputGETWAY->text(), c.IpSettingInputDNS1->text(),
            c.IpSettingInputDNS2->text()};
}

void typeForm(const QStringList& values) {
    const auto entries = ipcalc().formEntries();
    for (int i = 0; i < 5; ++i)
        entries[i]->setText(values[i]);
}

QString box() {
    return ipcalc().IpsettingOutPutWindow->toPlainText();
}

Strings lines(const std::string& text) {
    Strings out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The mask text of a prefix length, as the form shows it.
QString maskOfPrefix(unsigned prefix, bool v6) {
    const auto m = platform::prefixMask(prefix, v6 ? 16 : 4);
    return QStringLiteral("%1.%2.%3.%4").arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
}

} // namespace

class NetcommandsTest : public QObject {
    Q_OBJECT
    QWidget* window = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(vardolin::testing::startProgramShown(window));
        setPauseFunction(&noPause);
    }

    void init() {
        setCommandDirectory("");
        setPauseFunction(&noPause);
    }

    // A real adapter through the real interface query and the stand-ins:
    // its last address and mask, the resolver's DNS servers and a default
    // gateway of the machine.
    void realAdapterFillsTheForm() {
        const QStringList adapters = getnetcard();
        if (adapters.isEmpty())
            QSKIP("this machine has no network adapter besides loopback");
        QString chosen = adapters.first();
        for (const QString& line : adapters) {
            if (line.endsWith(QLatin1String("UP"))) {
                chosen = line;
                break;
            }
        }
        const QString name = chosen.section(QStringLiteral("        "), 1, 1);
        if (runcommand("ip", {"-V"}).failed)
            QSKIP("iproute2's ip is not on the search path");

        // The last address iproute2 lists for the adapter (IPv4 before IPv6,
        // as the interface query gives them).
        QString ip, mask;
        for (const std::string& line :
             lines(runcommand("ip", {"-o", "addr", "show", "dev", name.toStdString()}).output)) {
            const Strings f = splitFields(line);
            for (std::size_t i = 0; i + 1 < f.size(); ++i) {
                if (f[i] != "inet" && f[i] != "inet6")
                    continue;
                const std::string cidr = f[i + 1];
                const auto slash = cidr.find('/');
                const auto parsed = parseAddressText(cidr.substr(0, slash));
                QVERIFY(parsed);
                ip = QString::fromStdString(formatAddress(*parsed));
                mask = maskOfPrefix(std::stoul(cidr.substr(slash + 1)), parsed->v6);
            }
        }
        std::set<QString> gateways;
        for (const std::string& line :
             lines(runcommand("ip", {"-4", "route", "show", "default"}).output)) {
            const Strings f = splitFields(line);
            for (std::size_t i = 0; i + 1 < f.size(); ++i)
                if (f[i] == "via")
                    gateways.insert(QString::fromStdString(f[i + 1]));
        }
        std::string error;
        bool openFailed = false;
        QString dns1;
        for (const std::string& line :
             lines(platform::readWholeFile("/etc/resolv.conf", error, openFailed).value_or(""))) {
            const Strings f = splitFields(line);
            if (dns1.isEmpty() && f.size() >= 2 && f[0] == "nameserver" && IPcheck(f[1]) &&
                !parseAddressText(f[1])->v6)
                dns1 = QString::fromStdString(f[1]);
        }

        IpsettingOutPut(QStringLiteral("之前"));
        netcardput(chosen);
        const QStringList form = formTexts();
        QCOMPARE(form[0], ip);
        QCOMPARE(form[1], mask);
        QVERIFY2(gateways.empty() ? form[2].isEmpty() : gateways.count(form[2]) == 1,
                 qPrintable(form[2]));
        QCOMPARE(form[3], dns1);
        QCOMPARE(QString::fromStdString(selectedAdapter().netcardname), name);
        QCOMPARE(QString::fromStdString(selectedAdapter().netcardindex), chosen.section(' ', 0, 0));
        QCOMPARE(box(), QStringLiteral("之前")); // a successful load writes nothing
    }

    void noAdapterChosen() {
        selectedAdapter() = {};
        Ipset();
        QCOMPARE(box(), QStringLiteral("请选择网卡."));
        IpsettingOutPut(QString());
        Setdhcp();
        QCOMPARE(box(), QStringLiteral("请选择网卡."));
    }

    // During the commands and pauses the window keeps drawing the running
    // message and holds a click until Ipset has returned.
    void ipsetRefusedWithoutAdminRights() {
        vardolin::testing::FixturePrograms fixtures;
        fixtures.setOutput("netsh", vardolin::testing::kSetAddress,
                           vardolin::testing::kAdminRequiredGb, 1);
        setCommandDirectory(fixtures.dir());
        QPushButton probe(QStringLiteral("探针"));
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        int clicks = 0;
        connect(&probe, &QPushButton::clicked, this, [&] { ++clicks; });
        during.pauses = 0;
        during.probe = &probe;
        setPauseFunction(&watchingPause);

        selectedAdapter() = {"12", "eth0"};
        typeForm({"192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"});
        Ipset();
        QCOMPARE(during.pauses.load(), 3);
        QCOMPARE(during.boxText, QStringLiteral("命令正在执行."));
        QCOMPARE(clicks, 0);
        QCOMPARE(box(), QStringLiteral("请使用管理员模式运行."));
        QCOMPARE(fixtures.calls(),
                 (Strings{"netsh interface ip set address 12 source=static addr=192.168.1.10 "
                          "mask=255.255.255.0 gateway=192.168.1.1",
                          "netsh interface ip set dns 12 static 8.8.8.8",
                          "netsh interface ip add dns 12 addr =8.8.4.4 index = 2"}));
        QTRY_COMPARE(clicks, 1);
    }

    void unsafeGatewayRunsNothing() {
        vardolin::testing::FixturePrograms fixtures;
        setCommandDirectory(fixtures.dir());
        selectedAdapter() = {"12", "eth0"};
        typeForm({"192.168.1.10", "255.255.255.0", "192.168.1.1&calc", "", ""});
        Ipset();
        QCOMPARE(box(), QStringLiteral("网关或DNS配置包含非法字符,请检查."));
        QVERIFY(fixtures.calls().empty());
    }

    // Success: the adapter's settings are loaded back into the form.
    void setdhcpAlreadyOnReloads() {
        const QStringList adapters = getnetcard();
        if (adapters.isEmpty())
            QSKIP("this machine has no network adapter besides loopback");
        vardolin::testing::FixturePrograms fixtures;
        fixtures.setOutput("netsh", vardolin::testing::kDhcpAddress,
                           vardolin::testing::kDhcpAlreadyEnabledGb);
        fixtures.setOutput("netsh", vardolin::testing::kShowDns, vardolin::testing::kDnsListingGb);
        fixtures.setOutput("route", vardolin::testing::kRoutePrint, vardolin::testing::kRouteTable);
        setCommandDirectory(fixtures.dir());
        const QString index = adapters.first().section(' ', 0, 0);
        selectedAdapter() = {index.toStdString(), "chosen"};
        typeForm({"typed", "typed", "typed", "typed", "typed"});
        Setdhcp();
        QCOMPARE(box(), QStringLiteral("命令执行完成"));
        const QStringList form = formTexts();
        QCOMPARE(form.mid(2), (QStringList{"10.0.0.254", "192.168.1.1", "8.8.8.8"}));
        QVERIFY(form[0] != QStringLiteral("typed"));
        QCOMPARE(
            fixtures.calls(),
            (Strings{"netsh interface ipv4 set address " + index.toStdString() + " source=dhcp",
                     "netsh interface ip set dns " + index.toStdString() + " dhcp",
                     "netsh interface ip show dnsservers " + index.toStdString(),
                     "route print 0.0.0.0"}));
    }
};

QTEST_MAIN(NetcommandsTest)
#include "netcommands_test.moc"
