// Running a scan from the scanner tab, and the collector that carries its
// result lines into the output box.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <mutex>
#include <string>

namespace vardolin::gui {

// Reads the tab's inputs and checks them; on an input error shows its
// message, otherwise runs the scan as a long step, showing "开始扫描:" first,
// every result line as it arrives and "扫描结束." once every probe has ended.
void IpScanready();

// Gathers result lines from any thread and appends them to the scanner's
// output box in batches, at most one batch per interval, so that a scan with
// many results costs time in proportion to its lines. Lives on the GUI thread.
class ScanCollector : public QObject {
public:
    explicit ScanCollector(std::chrono::milliseconds interval = std::chrono::milliseconds(40));

    // One result line, without its line feed. Any thread; never waits for
    // the GUI thread.
    void add(const std::string& line);

    // GUI thread: appends what is still pending at once.
    void flush();

private:
    void arm();

    std::mutex mutex_;
    QString pending_;    // lines not yet in the box, each with its line feed
    bool armed_ = false; // a batch is on its way to the box
    QTimer timer_;
    QElapsedTimer sinceFlush_;
    std::chrono::milliseconds interval_;
};

} // namespace vardolin::gui
