#include "gui/ipscan/scanready.h"

#include "core/scan/scan.h"
#include "gui/ipscan/ipscanner.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

#include <QMetaObject>
#include <algorithm>
#include <variant>

namespace vardolin::gui {

ScanCollector::ScanCollector(std::chrono::milliseconds interval) : interval_(interval) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScanCollector::flush);
    sinceFlush_.start();
}

// The lock is shared only with flush()'s swap of the pending text, so a
// probe's thread never waits for the GUI thread's drawing.
void ScanCollector::add(const std::string& line) {
    const QString text = QString::fromStdString(line) + QLatin1Char('\n');
    std::lock_guard lock(mutex_);
    pending_ += text;
    if (armed_)
        return;
    armed_ = true;
    QMetaObject::invokeMethod(this, &ScanCollector::arm, Qt::QueuedConnection);
}

// GUI thread: the first line since the last batch; the batch goes to the box
// once the interval since the last batch has passed.
void ScanCollector::arm() {
    if (timer_.isActive())
        return;
    const auto waited = std::chrono::milliseconds(sinceFlush_.elapsed());
    timer_.start(std::max(interval_ - waited, std::chrono::milliseconds(0)));
}

void ScanCollector::flush() {
    timer_.stop();
    QString batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        armed_ = false;
    }
    sinceFlush_.restart();
    if (!batch.isEmpty())
        IpscannerOutPutAppend(batch);
}

void IpScanready() {
    IpCalc& c = ipcalc();
    auto checked = scan::planScan(c.Ipstart->text().toStdString(), c.Ipend->text().toStdString(),
                                  selectradio().toStdString(), c.portentry->text().toStdString());
    if (const auto* error = std::get_if<scan::PlanError>(&checked)) {
        IpscannerOutPut(error->message);
        if (error->enablePortentry)
            c.portentry->setEnabled(true);
        return;
    }
    const scan::ScanPlan& plan = std::get<scan::ScanPlan>(checked);

    IpscannerOutPut(QString::fromUtf8(scan::kScanStartText));
    // The rate limit is read once per scan; its whole part counts.
    const int limit = static_cast<int>(c.maxlimitbind->get());
    ScanCollector collector;
    const bool ended = runLongStep([&](std::stop_token stop) {
        scan::runScan(
            plan, limit, [&](std::string line) { collector.add(line); }, stop);
    });
    collector.flush();
    if (!ended)
        return; // the program is quitting and the scan was cut short
    IpscannerOutPutAppend(QString::fromUtf8(scan::kScanEndLine) + QLatin1Char('\n'));
    if (plan.mode == scan::Mode::CustomPorts)
        c.portentry->setEnabled(true);
}

} // namespace vardolin::gui
