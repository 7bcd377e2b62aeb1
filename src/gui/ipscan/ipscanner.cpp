#include "gui/ipscan/ipscanner.h"

#include "core/scan/scan.h"
#include "gui/ipscan/dnslookup.h"
#include "gui/ipscan/scanready.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace vardolin::gui {
namespace {

QString selected; // the chosen mode's text; written by radioWrapChanged alone

template <class W> W* named(const char* name, W* widget) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString limitText(double value) {
    return QString::asprintf("线程数(秒):%1.0f", value);
}

// The label and the slider that share the rate-limit value.
QWidget* makeLimitBorder() {
    DoubleBinding* bind = ipcalc().maxlimitbind;
    auto* border = named("limitborder", new QWidget);
    auto* label = named("limitlable", new QLabel(limitText(bind->get())));
    auto* slider = named("limitslide", new QSlider(Qt::Horizontal));
    slider->setRange(100, 500);
    slider->setSingleStep(1);
    slider->setValue(static_cast<int>(std::lround(bind->get())));
    slider->setAccessibleName(QStringLiteral("线程数(秒)"));
    label->setBuddy(slider);

    QObject::connect(slider, &QSlider::valueChanged, bind, [bind](int value) {
        if (std::lround(bind->get()) != value) // not an echo of the value itself
            bind->set(value);
    });
    QObject::connect(bind, &DoubleBinding::changed, label, [label, slider](double value) {
        label->setText(limitText(value));
        slider->setValue(static_cast<int>(std::lround(value)));
    });

    auto* row = new QHBoxLayout(border);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(slider, 1);
    return border;
}

// Three modes of which at most one is chosen; tapping the chosen one again
// clears the choice. An exclusive group never lets its last checked button go,
// so the group is non-exclusive and keeps the exclusivity itself.
QWidget* makeRadioWrap() {
    auto* wrap = named("radioWrap", new QWidget);
    wrap->setAccessibleName(QStringLiteral("扫描方式"));
    auto* group = new QButtonGroup(wrap);
    group->setObjectName(QStringLiteral("radioWrapGroup"));
    group->setExclusive(false);
    auto* column = new QVBoxLayout(wrap);
    column->setContentsMargins(0, 0, 0, 0);
    for (std::string_view mode :
         {scan::kModePing, scan::kModeCommonPorts, scan::kModeCustomPorts}) {
        auto* option = new QRadioButton(QString::fromUtf8(mode));
        option->setAccessibleName(option->text());
        group->addButton(option);
        column->addWidget(option);
    }
    // A tap toggles its button at once; the choice it makes is taken then, and
    // set again when its handler runs, which may be after a running step.
    QObject::connect(group, &QButtonGroup::buttonClicked, wrap, [group](QAbstractButton* tapped) {
        const bool chosen = tapped->isChecked();
        deferWhileBusy(tapped, [group, tapped, chosen] {
            tapped->setChecked(chosen);
            if (chosen)
                for (QAbstractButton* other : group->buttons())
                    if (other != tapped)
                        other->setChecked(false);
            radioWrapChanged(chosen ? tapped->text() : QString());
        });
    });
    return wrap;
}

QPushButton* makeButton(const char* name, const char* caption, void (*handler)()) {
    auto* button = named(name, new QPushButton(QString::fromUtf8(caption)));
    connectHandler(button, &QPushButton::clicked, button, handler);
    return button;
}

} // namespace

const QString& selectradio() {
    return selected;
}

void radioWrapChanged(const QString& text) {
    ipcalc().portentry->setEnabled(text == QString::fromUtf8(scan::kModeCustomPorts));
    selected = text;
}

void resetconfig() {
    IpCalc& c = ipcalc();
    c.Ipstart->clear();
    c.Ipend->clear();
    c.Ipstart->update();
    c.Ipend->update();
    IpscannerOutPut(QStringLiteral("重置"));
}

void resetbuttonTapped() {
    resetconfig();
    ipcalc().portentry->clear();
    ipcalc().portentry->update();
}

void startbuttonTapped() {
    ipcalc().portentry->setEnabled(false);
    IpScanready();
}

void dnslookupbtnTapped() {
    const std::optional<QStringList> addresses = Dnslookup(ipcalc().dnsname->text());
    if (!addresses)
        return; // the box keeps the lookup's error message
    QString text;
    for (const QString& address : *addresses)
        text += address + QLatin1Char('\n');
    IpscannerOutPut(text);
}

QWidget* IpScannerWindow() {
    IpCalc& c = ipcalc();
    auto* tab = named("ipscanner", new QWidget);
    auto* column = new QVBoxLayout(tab);

    c.Ipend->setPlaceholderText(QStringLiteral("单个IP无需输入此项"));
    c.dnsname->setPlaceholderText(QStringLiteral("请输入域名"));
    c.portentry->setPlaceholderText(
        QStringLiteral("连续端口:1-1024,单个端口:8080,8888.支持多个和混用,使用','分割."));
    c.portentry->setAccessibleName(QStringLiteral("扫描端口"));
    c.portentry->setEnabled(false);
    c.IpscannerOutPutWindow->setPlaceholderText(
        QStringLiteral("使用多线程,结果顺序随机.线程数500为不限制"));
    c.IpscannerOutPutWindow->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* formWidget = named("IpScannerForm", new QWidget);
    auto* form = new QFormLayout(formWidget);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("开始地址:"), c.Ipstart);
    form->addRow(QStringLiteral("结束地址:"), c.Ipend);
    column->addWidget(formWidget);

    column->addWidget(makeLimitBorder());
    column->addWidget(makeRadioWrap());
    column->addWidget(c.portentry);

    auto* buttons = named("button", new QWidget);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(makeButton("resetbutton", "清空表单", resetbuttonTapped));
    buttonRow->addWidget(makeButton("startbutton", "开始扫描", startbuttonTapped));
    column->addWidget(buttons);

    auto* dns = named("dns", new QWidget);
    auto* dnsRow = new QHBoxLayout(dns);
    dnsRow->setContentsMargins(0, 0, 0, 0);
    auto* dnsLabel = named("dnslookuplable", new QLabel(QStringLiteral("DNS解析:")));
    dnsLabel->setBuddy(c.dnsname);
    dnsRow->addWidget(dnsLabel);
    dnsRow->addWidget(c.dnsname, 1);
    dnsRow->addWidget(makeButton("dnslookupbtn", "开始解析", dnslookupbtnTapped));
    column->addWidget(dns);

    auto* outputLabel = named("outputlable", new QLabel(QStringLiteral("当前信息:")));
    outputLabel->setBuddy(c.IpscannerOutPutWindow);
    column->addWidget(outputLabel);
    column->addWidget(c.IpscannerOutPutWindow, 1);
    return tab;
}

} // namespace vardolin::gui
