// Pushes result lines into the scanner's output box through the scan
// collector, as a scan's probes do, and reports time and memory.
//
//   collector_bench LINES [INTERVAL_US]
//
// LINES lines are pushed from a worker thread inside a long step; with
// INTERVAL_US they are spaced that far apart, otherwise they come as fast as
// the worker can make them. Prints one line of figures:
//   lines, total time until the box holds every line and the end line,
//   batches appended to the box, the longest the GUI thread went without
//   handling a 10 ms timer (how long the window could not draw), peak
//   resident memory of the process and its growth over the state before.
#include "gui/ipscan/ipscanner.h"
#include "gui/ipscan/scanready.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/longstep.h"
#include "gui/shell/sinks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

using namespace vardolin::gui;

namespace {

// A field of /proc/self/status in kB (VmRSS, VmHWM).
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field + ":") {
            status >> value;
            return value;
        }
        std::getline(status, key);
    }
    return -1;
}

std::string resultLine(long i) {
    // Lines as a port scan of a /16 writes them.
    return "198.18." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ":" +
           std::to_string(1024 + i % 60000) + "  is open.";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LINES [INTERVAL_US]\n", argv[0]);
        return 2;
    }
    const long lines = std::atol(argv[1]);
    const long intervalUs = argc > 2 ? std::atol(argv[2]) : 0;

    QApplication app(argc, argv);
    createIpCalc();
    QWidget* tab = IpScannerWindow();
    tab->resize(800, 600);
    tab->show();
    QPlainTextEdit* box = ipcalc().IpscannerOutPutWindow;
    QCoreApplication::processEvents();
    const long rssBefore = statusKb("VmRSS");

    int batches = 0;
    QObject::connect(box, &QPlainTextEdit::textChanged, [&] { ++batches; });
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    QElapsedTimer clock;
    clock.start();
    IpscannerOutPut(QStringLiteral("开始扫描:\n"));
    batches = 0;
    sinceTick.start();
    ticker.start(10);
    {
        ScanCollector collector;
        runLongStep([&](std::stop_token) {
            const auto start = std::chrono::steady_clock::now();
            for (long i = 0; i < lines; ++i) {
                if (intervalUs > 0)
                    std::this_thread::sleep_until(start +
                                                  std::chrono::microseconds(intervalUs * i));
                collector.add(resultLine(i));
            }
        });
        collector.flush();
    }
    IpscannerOutPutAppend(QStringLiteral("扫描结束.\n"));
    box->viewport()->repaint();
    const qint64 elapsed = clock.elapsed();
    ticker.stop();
    longestGap = std::max(longestGap, sinceTick.elapsed());

    const int blocks = box->document()->blockCount(); // lines + start + end + empty last
    if (blocks != lines + 3) {
        std::fprintf(stderr, "box holds %d lines, expected %ld\n", blocks, lines + 3);
        return 1;
    }
    const long peak = statusKb("VmHWM");
    std::printf("lines=%ld interval_us=%ld time_ms=%lld batches=%d longest_gui_gap_ms=%lld "
                "peak_rss_kb=%ld rss_growth_kb=%ld\n",
                lines, intervalUs, static_cast<long long>(elapsed), batches,
                static_cast<long long>(longestGap), peak, statusKb("VmRSS") - rssBefore);
    return 0;
}
