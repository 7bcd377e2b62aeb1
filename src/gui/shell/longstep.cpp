#include "gui/shell/longstep.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <thread>

namespace vardolin::gui {
namespace {
std::atomic<bool> quitting{false};
}

bool programQuitting() { return quitting.load(); }

bool runLongStep(const std::function<void(std::stop_token)>& work) {
    if (quitting)
        return false;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::jthread worker([&](std::stop_token stop) {
        work(stop);
        done = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The worker's quit may already be queued; exec() then returns at once.
    while (!done) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!done) {
            // Left for another reason than the worker's end: the program is
            // quitting, which ends every event loop.
            quitting = true;
            break;
        }
    }
    worker.request_stop();
    worker.join();
    // Deliver what the worker queued for the widgets (its messages), so that a
    // message written after this step cannot be overtaken by an earlier one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return !quitting;
}

} // namespace vardolin::gui
