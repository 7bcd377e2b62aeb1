#include "gui/ipsetting/ipsetting.h"

#include "core/config/configfile.h"
#include "gui/ipsetting/configstore.h"
#include "gui/ipsetting/netcardselector.h"
#include "gui/ipsetting/netcommands.h"
#include "gui/quickstart/quickstart.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardolin::gui {
namespace {

const QString kChoosePreset = QStringLiteral("请选择配置项");

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const QString& caption, const char* name) {
    return named(new QPushButton(caption), name);
}

// A container laid out by `layout`, without margins of its own.
template <class Layout> QWidget* box(const char* name, Layout*& layout) {
    auto* w = named(new QWidget, name);
    layout = new Layout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return w;
}

QStringList presetNames() {
    QStringList names;
    for (std::size_t i = 1; i <= kPresetCount; ++i)
        names << QString::fromStdString(Configdate().Configip_(i).Name);
    return names;
}

// Gives `saveselect` the five preset names as options and an empty text, so
// that its placeholder shows.
void resetSaveselect(QComboBox* select) {
    select->clear();
    select->addItems(presetNames());
    select->setCurrentIndex(-1);
    select->setEditText(QString());
    select->update();
}

FormTexts formTexts() {
    const auto e = ipcalc().formEntries();
    return {e[0]->text().toStdString(), e[1]->text().toStdString(), e[2]->text().toStdString(),
            e[3]->text().toStdString(), e[4]->text().toStdString()};
}

// "保存": the form goes into the preset that the selector's text names.
void savePreset() {
    Getipconfig(kReloadOnly);
    const std::string text = ipcalc().saveselect->currentText().toStdString();
    if (const std::optional<std::size_t> target = presetToSave(Configdate(), text))
        storeForm(Configdate().Configip_(*target), formTexts());
    else if (text.empty()) {
        IpsettingOutPut(kChoosePreset);
        return;
    }
    // A typed name that no preset carries writes back what was read.
    const bool written = saveconfig();
    Flushipconfig();
    if (written)
        IpsettingOutPut(QStringLiteral("保存成功"));
}

// Replaces a start-up placeholder with the widget built here.
template <class W, class P> void replacePlaceholder(QPointer<P>& slot, W* widget) {
    if (slot.data() != widget)
        delete slot.data();
    slot = widget;
}

} // namespace

QWidget* IpsettingWindow() {
    IpCalc& c = ipcalc();

    // 1. The presets as the file has them now.
    Getipconfig(kReloadOnly);

    // 2-3. The preset buttons, captioned with the preset names.
    auto* getipconfiglable = named(new QLabel(QStringLiteral("读取配置从:")), "getipconfiglable");
    for (std::size_t i = 1; i <= kPresetCount; ++i) {
        const std::string name = "getipconfig" + std::to_string(i);
        QPushButton* preset =
            button(QString::fromStdString(Configdate().Configip_(i).Name), name.c_str());
        preset->setAccessibleDescription(QStringLiteral("读取配置%1").arg(i));
        // The name is taken at tap time: the caption may be older than the file.
        connectHandler(preset, &QPushButton::clicked, preset,
                       [i] { Getipconfig(Configdate().Configip_(i).Name); });
        replacePlaceholder(c.getipconfig[i - 1], preset);
    }

    // 4-7. The save row.
    auto* savelable = named(new QLabel(QStringLiteral("保存配置到:")), "savelable");
    auto* saveselect = named(new QComboBox, "saveselect");
    saveselect->setEditable(true);
    saveselect->setInsertPolicy(QComboBox::NoInsert);
    saveselect->setCompleter(nullptr); // the typed text is taken as typed
    // The combo box's own placeholder keeps the index at -1 when the options
    // are replaced, so the typed text is not overwritten by option 1.
    saveselect->setPlaceholderText(kChoosePreset);
    saveselect->lineEdit()->setPlaceholderText(kChoosePreset);
    saveselect->setAccessibleName(QStringLiteral("保存配置到"));
    savelable->setBuddy(saveselect);
    replacePlaceholder(c.saveselect, saveselect);
    resetSaveselect(saveselect);
    QPushButton* savebtn = button(QStringLiteral("保存"), "savebtn");
    connectHandler(savebtn, &QPushButton::clicked, savebtn, [] { savePreset(); });
    QHBoxLayout* saveRow = nullptr;
    QWidget* savebor = box("savebor", saveRow);
    saveRow->addWidget(savelable);
    saveRow->addWidget(saveselect, 1);
    saveRow->addWidget(savebtn);

    // 8-9. The preset row with "使用DHCP".
    QPushButton* dhcp = button(QStringLiteral("使用DHCP"), "dhcp");
    connectHandler(dhcp, &QPushButton::clicked, dhcp, [] { Setdhcp(); });
    QHBoxLayout* presetRow = nullptr;
    QWidget* getsetting = box("getsetting", presetRow);
    presetRow->addWidget(getipconfiglable);
    for (const auto& preset : c.getipconfig)
        presetRow->addWidget(preset);
    presetRow->addWidget(dhcp);

    // 10-13. The adapter selector and its refresh, in two equal columns.
    const QStringList adapters = getnetcard();
    auto* selectcard = named(new NetcardSelector, "selectcard");
    // Before the options, or the first one would be selected.
    selectcard->setPlaceholderText(QStringLiteral("请选择网卡"));
    selectcard->addItems(adapters);
    selectcard->setCurrentIndex(-1);
    selectcard->setAccessibleName(QStringLiteral("选择网卡"));
    // Every pick, also of the line already shown; the line is taken when picked.
    connectHandler(selectcard, &QComboBox::textActivated, selectcard,
                   [](const QString& line) { netcardput(line); });
    QPushButton* flushnetcardbutton = button(QStringLiteral("刷新网卡"), "flushnetcardbutton");
    connectHandler(flushnetcardbutton, &QPushButton::clicked, selectcard,
                   [selectcard] { selectcard->replaceOptions(getnetcard()); });
    QGridLayout* adapterRow = nullptr;
    QWidget* selectnethbox = box("selectnethbox", adapterRow);
    adapterRow->addWidget(selectcard, 0, 0);
    adapterRow->addWidget(flushnetcardbutton, 0, 1);
    adapterRow->setColumnStretch(0, 1);
    adapterRow->setColumnStretch(1, 1);

    // 14. What steps 1 and 10 reported gives way to "无".
    QPlainTextEdit* output = IpsettingOutPut(QStringLiteral("无"));

    // 15. The form, its rows captioned, and its buttons.
    QFormLayout* formLayout = nullptr;
    QWidget* form = box("IpSettingForm", formLayout);
    formLayout->addRow(QStringLiteral("IP地址:"), c.IpSettingInputIP);
    formLayout->addRow(QStringLiteral("子网掩码:"), c.IpSettingInputMASK);
    formLayout->addRow(QStringLiteral("网关:"), c.IpSettingInputGETWAY);
    formLayout->addRow(QStringLiteral("DNS1:"), c.IpSettingInputDNS1);
    formLayout->addRow(QStringLiteral("DNS2:"), c.IpSettingInputDNS2);
    formLayout->addRow(QStringLiteral("当前信息"), output);
    QPushButton* cancel = button(QStringLiteral("清空表单"), "IpSettingFormCancel");
    QPushButton* submit = button(QStringLiteral("执行配置"), "IpSettingFormSubmit");
    connectHandler(cancel, &QPushButton::clicked, cancel, [] { ClearInPut(); });
    connectHandler(submit, &QPushButton::clicked, submit, [] { Ipset(); });
    QHBoxLayout* formButtons = nullptr;
    QWidget* buttonRow = box("IpSettingFormButtons", formButtons);
    formButtons->addStretch(1);
    formButtons->addWidget(cancel);
    formButtons->addWidget(submit);
    formLayout->addRow(buttonRow);

    // 16-19. The quick-start column.
    const QString qsText = QStringLiteral("快速启动:") + QString(34, QLatin1Char(' '));
    auto* qslable = named(new QLabel(qsText), "qslable");
    // Its trailing spaces set the column's width.
    qslable->setMinimumWidth(qslable->fontMetrics().horizontalAdvance(qsText));
    QWidget* Qslist = makeQslist();
    Qslist->setObjectName(QStringLiteral("Qslist"));
    replacePlaceholder(c.Qslist, Qslist);
    QPushButton* qssetbutton = button(QStringLiteral("配置"), "qssetbutton");
    connectHandler(qssetbutton, &QPushButton::clicked, qssetbutton, [] { qsconfigwindows(); });
    QVBoxLayout* qsColumn = nullptr;
    QWidget* qsb = box("qsb", qsColumn);
    qsColumn->addWidget(qslable);
    qsColumn->addWidget(Qslist, 1);
    qsColumn->addWidget(qssetbutton);

    // 20. The left column: each row at its own height.
    QVBoxLayout* leftColumn = nullptr;
    QWidget* ipsetting = box("ipsetting", leftColumn);
    leftColumn->addWidget(savebor);
    leftColumn->addWidget(getsetting);
    leftColumn->addWidget(selectnethbox);
    leftColumn->addWidget(form);
    leftColumn->addStretch(1);

    // 21. Both columns, each as wide as its widest part.
    QHBoxLayout* columns = nullptr;
    QWidget* tab = box("IpsettingWindow", columns);
    columns->addWidget(ipsetting);
    columns->addWidget(qsb);
    columns->addStretch(1);
    return tab;
}

void Flushipconfig() {
    Getipconfig(kReloadOnly);
    // The main window may be closed while a quick-start window saves: its
    // widgets are gone then, and only the record is brought up to date.
    IpCalc& c = ipcalc();
    const QStringList names = presetNames();
    for (int i = 0; i < names.size(); ++i) {
        if (QPushButton* preset = c.getipconfig[i]) {
            preset->setText(names[i]);
            preset->update();
        }
    }
    if (c.saveselect)
        resetSaveselect(c.saveselect);
}

} // namespace vardolin::gui
