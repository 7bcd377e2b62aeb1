// The quick-start list: its creation, its refresh, and the launch that each
// row's "打开" runs.
#include "gui/quickstart/quickstart.h"

#include "core/quickstart/launch.h"
#include "gui/ipsetting/configstore.h"
#include "gui/quickstart/qslist.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/sinks.h"

namespace vardolin::gui {

void launchQuickstart(int id) {
    if (id < 0 || id >= qslistLength())
        return;
    const Qsconfig& entry = Configdate().Qsconfig_(static_cast<std::size_t>(id) + 1);
    if (const auto message = quickstart::startEntry(entry))
        IpsettingOutPut(*message);
}

QWidget* makeQslist() {
    auto* list = new Qslist(qslistLength, qslistCreateItem, qslistUpdateItem);
    list->setObjectName(QStringLiteral("Qslist"));
    list->setAccessibleName(QStringLiteral("快速启动列表"));
    IpCalc& c = ipcalc();
    // The start-up placeholder goes when nothing else holds it.
    if (c.Qslist && !c.Qslist->parent() && !qobject_cast<Qslist*>(c.Qslist.data()))
        c.Qslist->deleteLater();
    c.Qslist = list;
    return list;
}

void refreshQslist() {
    if (auto* list = qobject_cast<Qslist*>(ipcalc().Qslist.data()))
        list->Refresh();
}

} // namespace vardolin::gui
