// Quitting while a long step runs: presses that wait for the step are
// dropped, not run after the program was asked to quit.
#include "gui/shell/longstep.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using namespace vardolin::gui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* start = new QPushButton("start", &window);
    auto* late = new QPushButton("late", &window);
    window.show();
    bool stepResult = true;
    bool lateRan = false;
    connectHandler(late, &QPushButton::clicked, late, [&] { lateRan = true; });
    connectHandler(start, &QPushButton::clicked, start, [&] {
        QTimer::singleShot(50, late, [late] { late->click(); });
        QTimer::singleShot(150, &window, [&window] { window.close(); });
        stepResult = runLongStep([](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(5ms);
        });
    });
    QTimer::singleShot(0, start, [start] { start->click(); });
    const int status = app.exec();
    const bool ok = status == 0 && !stepResult && !lateRan && programQuitting();
    std::printf("%s: status=%d step=%d late=%d\n", ok ? "PASS" : "FAIL", status, stepResult,
                lateRan);
    return ok ? 0 : 1;
}
