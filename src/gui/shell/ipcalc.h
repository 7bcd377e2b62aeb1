// The widgets and values that every tab shares, created once at start-up in
// this order and referred to by name from all over the program. Each widget
// carries its name as objectName.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace vardolin::gui {

// A floating-point value shared by a slider and a label: both read and write
// it through the binding and follow every change.
class DoubleBinding : public QObject {
    Q_OBJECT
public:
    DoubleBinding(double* value, QObject* parent = nullptr) : QObject(parent), value_(value) {}
    double get() const { return *value_; }
    void set(double v);
signals:
    void changed(double value);

private:
    double* value_;
};

struct IpCalc {
    QPointer<QLineEdit> Ipstart;
    QPointer<QLineEdit> Ipend;
    QPointer<QLineEdit> dnsname;
    QPointer<QPlainTextEdit> IpscannerOutPutWindow;
    QPointer<QLineEdit> portentry;
    double maxlimit = 500;
    DoubleBinding* maxlimitbind = nullptr;
    QPointer<QLineEdit> IpSettingInputIP;
    QPointer<QLineEdit> IpSettingInputMASK;
    QPointer<QLineEdit> IpSettingInputGETWAY;
    QPointer<QLineEdit> IpSettingInputDNS1;
    QPointer<QLineEdit> IpSettingInputDNS2;
    // Placeholders until the first tab is built, which replaces them.
    std::array<QPointer<QPushButton>, 5> getipconfig;
    QPointer<QComboBox> saveselect;
    QPointer<QPlainTextEdit> IpsettingOutPutWindow;
    QPointer<QWidget> Qslist;
    QPointer<QLineEdit> Qsconfignewname;
    QPointer<QLineEdit> Qsconfignewpath;
    QPointer<QLineEdit> Qsconfignewicon;
    QPointer<QLineEdit> Qsconfignewcmmd;

    // The five IP form entries in the form's order: IP, mask, gateway, DNS1,
    // DNS2.
    std::array<QLineEdit*, 5> formEntries() const {
        return {IpSettingInputIP, IpSettingInputMASK, IpSettingInputGETWAY, IpSettingInputDNS1,
                IpSettingInputDNS2};
    }
};

// Creates the shared widgets and values; called once, right after the
// application object exists.
void createIpCalc();
// The shared widgets. createIpCalc() must have run.
IpCalc& ipcalc();

} // namespace vardolin::gui
