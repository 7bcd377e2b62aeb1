#include "gui/shell/ipcalc.h"

#include <QCoreApplication>
#include <memory>

namespace vardolin::gui {
namespace {

std::unique_ptr<IpCalc> instance;

template <class W> W* named(const char* name) {
    auto* w = new W;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

void DoubleBinding::set(double v) {
    if (*value_ == v)
        return;
    *value_ = v;
    emit changed(v);
}

void createIpCalc() {
    Q_ASSERT(!instance);
    instance = std::make_unique<IpCalc>();
    IpCalc& c = *instance;
    c.Ipstart = named<QLineEdit>("Ipstart");
    c.Ipend = named<QLineEdit>("Ipend");
    c.dnsname = named<QLineEdit>("dnsname");
    c.IpscannerOutPutWindow = named<QPlainTextEdit>("IpscannerOutPutWindow");
    c.portentry = named<QLineEdit>("portentry");
    c.maxlimit = 500;
    c.maxlimitbind = new DoubleBinding(&c.maxlimit, QCoreApplication::instance());
    c.maxlimitbind->setObjectName(QStringLiteral("maxlimitbind"));
    c.IpSettingInputIP = named<QLineEdit>("IpSettingInputIP");
    c.IpSettingInputMASK = named<QLineEdit>("IpSettingInputMASK");
    c.IpSettingInputGETWAY = named<QLineEdit>("IpSettingInputGETWAY");
    c.IpSettingInputDNS1 = named<QLineEdit>("IpSettingInputDNS1");
    c.IpSettingInputDNS2 = named<QLineEdit>("IpSettingInputDNS2");
    for (int i = 0; i < 5; ++i)
        c.getipconfig[i] = named<QPushButton>(("getipconfig" + std::to_string(i + 1)).c_str());
    c.saveselect = named<QComboBox>("saveselect");
    c.saveselect->setEditable(true);
    c.IpsettingOutPutWindow = named<QPlainTextEdit>("IpsettingOutPutWindow");
    c.Qslist = named<QWidget>("Qslist");
    c.Qsconfignewname = named<QLineEdit>("Qsconfignewname");
    c.Qsconfignewpath = named<QLineEdit>("Qsconfignewpath");
    c.Qsconfignewicon = named<QLineEdit>("Qsconfignewicon");
    c.Qsconfignewcmmd = named<QLineEdit>("Qsconfignewcmmd");
}

IpCalc& ipcalc() {
    Q_ASSERT(instance);
    return *instance;
}

} // namespace vardolin::gui
