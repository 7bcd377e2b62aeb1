// Quitting while a long step runs: every event loop ends, the worker is
// stopped and joined before the step returns, and the program exits with 0.
#include "gui/shell/longstep.h"
#include "gui/shell/mainwindow.h"
#include "gui/shell/sinks.h"

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget* window = vardolin::gui::startProgram();
    std::atomic<bool> workerEnded{false};
    bool stepResult = true;
    bool workerEndedBeforeReturn = false;
    bool laterStepRan = false;

    QTimer::singleShot(0, [&] {
        QTimer::singleShot(150, window, [window] { window->close(); });
        stepResult = vardolin::gui::runLongStep([&](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(5ms);
            // A late message must not touch a destroyed widget.
            vardolin::gui::IpsettingOutPut(QStringLiteral("迟到"));
            workerEnded = true;
        });
        workerEndedBeforeReturn = workerEnded;
        laterStepRan = vardolin::gui::runLongStep([&](std::stop_token) { laterStepRan = true; });
    });
    const int status = app.exec();
    bool ok = status == 0 && !stepResult && workerEndedBeforeReturn && !laterStepRan &&
              vardolin::gui::programQuitting();
    std::printf("%s: status=%d step=%d joined=%d later=%d\n", ok ? "PASS" : "FAIL", status,
                stepResult, workerEndedBeforeReturn, laterStepRan);
    return ok ? 0 : 1;
}
