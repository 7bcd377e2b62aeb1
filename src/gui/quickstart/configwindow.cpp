// The quick-start configuration window. The four entry texts belong to the
// program (the shared entries of ipcalc()), not to a window: each window has
// entries of its own that show and edit those texts, so a text typed in one
// window is in every other and in the next one opened.
#include "gui/ipsetting/configstore.h"
#include "gui/quickstart/quickstart.h"
#include "gui/quickstart/windows.h"
#include "gui/shell/ipcalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vardolin::gui {
namespace {

std::string selection;

struct EntryRow {
    QPointer<QLineEdit> IpCalc::*shared;
    const char* caption;
    const char* placeholder;
};

const EntryRow kRows[] = {
    {&IpCalc::Qsconfignewname, "名称", "自定义名称"},
    {&IpCalc::Qsconfignewpath, "路径", "示例:`c:\\1.exe`或`mstsc`"},
    {&IpCalc::Qsconfignewicon, "图标", "支持png,jpg格式,为空使用默认图标,格式同上"},
    {&IpCalc::Qsconfignewcmmd, "启动参数", "支持`-`和`/`开始的参数,可为空"},
};

// Keeps `local` and the program's `shared` entry showing the same text.
void follow(QLineEdit* shared, QLineEdit* local) {
    local->setText(shared->text());
    QObject::connect(local, &QLineEdit::textChanged, shared, [shared](const QString& text) {
        if (shared->text() != text)
            shared->setText(text);
    });
    QObject::connect(shared, &QLineEdit::textChanged, local, [local](const QString& text) {
        if (local->text() != text)
            local->setText(text);
    });
}

QWidget* entryRow(const EntryRow& row) {
    QLineEdit* shared = ipcalc().*row.shared;
    const QString placeholder = QString::fromUtf8(row.placeholder);
    shared->setPlaceholderText(placeholder);

    auto* local = new QLineEdit;
    local->setObjectName(shared->objectName());
    local->setPlaceholderText(placeholder);
    follow(shared, local);

    auto* label = new QLabel(QString::fromUtf8(row.caption));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setBuddy(local);

    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(local, 1);
    local->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return container;
}

void submit(QWidget* window) {
    if (selection.empty()) {
        Errwindow(QStringLiteral("请选择配置"));
        return;
    }
    saveqsbtn();
    refreshQslist();
    window->close();
}

} // namespace

std::string& selectqsconfig() {
    return selection;
}

void qsconfigwindows() {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("qsconfigwindow"));

    auto* select = new QComboBox;
    select->setObjectName(QStringLiteral("Selectqsconfig"));
    select->setAccessibleName(QStringLiteral("选择快速启动配置"));
    for (std::size_t k = 1; k <= Allconfig::quickStartMembers(); ++k)
        select->addItem(QString::fromStdString(Configdate().Qsconfig_(k).Name));
    select->setCurrentIndex(-1);
    select->setPlaceholderText(QStringLiteral("请选择配置"));
    QObject::connect(select, &QComboBox::textActivated, select, [select](const QString& text) {
        getqsconfig(text);
        // An empty name selects nothing: the placeholder shows again.
        if (text.isEmpty())
            select->setCurrentIndex(-1);
    });

    auto* button = new QPushButton(QStringLiteral("提交并保存"));
    button->setObjectName(QStringLiteral("qssavebutton"));
    QObject::connect(button, &QPushButton::clicked, window, [window] { submit(window); });

    // One column of six cells of equal height.
    auto* alllist = new QGridLayout(window);
    alllist->setObjectName(QStringLiteral("alllist"));
    QWidget* cells[] = {
        select, entryRow(kRows[0]), entryRow(kRows[1]), entryRow(kRows[2]), entryRow(kRows[3]),
        button};
    for (int i = 0; i < 6; ++i) {
        cells[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        alllist->addWidget(cells[i], i, 0);
        alllist->setRowStretch(i, 1);
    }
    showQuickstartWindow(window, {500, 240});
}

void getqsconfig(const QString& str) {
    const std::string name = str.toStdString();
    IpCalc& c = ipcalc();
    for (std::size_t k = 1; k <= Allconfig::quickStartMembers(); ++k) {
        const Qsconfig& entry = Configdate().Qsconfig_(k);
        if (entry.Name != name)
            continue;
        selection = name;
        c.Qsconfignewname->setText(str);
        c.Qsconfignewpath->setText(QString::fromStdString(entry.Path));
        c.Qsconfignewicon->setText(QString::fromStdString(entry.Icon));
        c.Qsconfignewcmmd->setText(QString::fromStdString(entry.Cmmd));
    }
}

void saveqsbtn() {
    Allconfig& record = Configdate();
    Qsconfig* target = nullptr;
    for (std::size_t k = 1; k <= Allconfig::quickStartMembers() && !target; ++k)
        if (record.Qsconfig_(k).Name == selection)
            target = &record.Qsconfig_(k);
    if (!target)
        return;
    IpCalc& c = ipcalc();
    const std::string name = c.Qsconfignewname->text().toStdString();
    target->Name = name.empty() ? "未定义" : name;
    target->Path = c.Qsconfignewpath->text().toStdString();
    target->Icon = c.Qsconfignewicon->text().toStdString();
    target->Cmmd = c.Qsconfignewcmmd->text().toStdString();
    saveconfig(); // reports its own failure; the entries are emptied either way
    for (const EntryRow& row : kRows)
        (c.*row.shared)->clear();
    selection.clear();
}

} // namespace vardolin::gui
