#include "gui/ipsetting/netcommands.h"

#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

namespace vardolin::gui {
namespace {

AdapterSelection selection;
RunSettings runSettings;
PauseFunction pauseFunction = &sleepFor;

// The five entries of the shared IP form.
class WidgetForm final : public IpForm {
public:
    std::string text(FormField field) const override { return entry(field)->text().toStdString(); }
    void setText(FormField field, const std::string& text) override {
        QLineEdit* e = entry(field);
        e->setText(QString::fromStdString(text));
        e->update();
    }
    void clear() override { ClearInPut(); }

private:
    static QLineEdit* entry(FormField field) {
        IpCalc& c = ipcalc();
        switch (field) {
        case FormField::IP:
            return c.IpSettingInputIP;
        case FormField::MASK:
            return c.IpSettingInputMASK;
        case FormField::GETWAY:
            return c.IpSettingInputGETWAY;
        case FormField::DNS1:
            return c.IpSettingInputDNS1;
        case FormField::DNS2:
            break;
        }
        return c.IpSettingInputDNS2;
    }
};

// Every command and every pause is a long step: the window keeps drawing
// (the output box shows "命令正在执行.") and holds clicks until the
// operation has returned.
CommandOutcome runAsLongStep(const std::string& program,
                             const std::vector<std::string>& arguments) {
    CommandOutcome outcome;
    const RunSettings settings = runSettings;
    runLongStep([&](std::stop_token stop) {
        outcome = runcommand(program, arguments, settings, std::move(stop));
    });
    return outcome;
}

bool pauseAsLongStep(std::chrono::milliseconds duration) {
    bool whole = false;
    const PauseFunction pause = pauseFunction;
    const bool ran =
        runLongStep([&](std::stop_token stop) { whole = pause(std::move(stop), duration); });
    return ran && whole;
}

template <class Operation> auto withContext(Operation operation) {
    WidgetForm form;
    NetcmdContext ctx;
    ctx.run = runAsLongStep;
    ctx.adapters = systemAdapters();
    ctx.pause = pauseAsLongStep;
    ctx.message = [](const std::string& text) { IpsettingOutPut(text); };
    ctx.form = &form;
    ctx.selection = &selection;
    return operation(ctx);
}

} // namespace

AdapterSelection& selectedAdapter() {
    return selection;
}

void setCommandDirectory(const std::string& dir) {
    runSettings.commandDir = dir;
}

void setPauseFunction(PauseFunction pause) {
    pauseFunction = pause ? pause : &sleepFor;
}

QStringList getnetcard() {
    QStringList lines;
    for (const std::string& line :
         withContext([](NetcmdContext& ctx) { return vardolin::getnetcard(ctx); }))
        lines << QString::fromStdString(line);
    return lines;
}

void netcardput(const QString& text) {
    withContext([&](NetcmdContext& ctx) { vardolin::netcardput(text.toStdString(), ctx); });
}

void Ipset() {
    withContext([](NetcmdContext& ctx) { vardolin::Ipset(ctx); });
}

void Setdhcp() {
    withContext([](NetcmdContext& ctx) { vardolin::Setdhcp(ctx); });
}

} // namespace vardolin::gui
