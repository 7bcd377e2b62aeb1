#include "gui/shell/longstep.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <deque>
#include <thread>

namespace vardolin::gui {
namespace {

std::atomic<bool> quitting{false};

// The gate's state; GUI thread only.
struct Waiting {
    bool bound; // to a context, which may go
    QPointer<QObject> context;
    std::function<void()> handler;
};
std::deque<Waiting> waiting;
int stepsRunning = 0;    // long steps, counting nested ones
int handlersRunning = 0; // gated handlers, counting nested ones
bool draining = false;
bool drainPosted = false;

class Counted {
public:
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& count_;
};

void runHandler(const std::function<void()>& handler) {
    Counted running(handlersRunning);
    handler();
}

// Runs the waiting handlers once nothing runs: no step, and no gated handler
// (whose return drains instead). A handler run from here may start a step;
// what arrives meanwhile joins the end of the line.
void drain() {
    if (draining || stepsRunning > 0 || handlersRunning > 0)
        return;
    draining = true;
    while (!waiting.empty()) {
        if (quitting) {
            waiting.clear();
            break;
        }
        Waiting next = std::move(waiting.front());
        waiting.pop_front();
        if (!next.bound || next.context)
            runHandler(next.handler);
    }
    draining = false;
}

// A step ended outside any gated handler (a start-up step, a timer's): the
// waiting handlers run once the event loop is back.
void postDrain() {
    if (drainPosted)
        return;
    drainPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            drainPosted = false;
            drain();
        },
        Qt::QueuedConnection);
}

} // namespace

bool programQuitting() {
    return quitting.load();
}

void deferWhileBusy(QObject* context, std::function<void()> handler) {
    if (stepsRunning == 0 && waiting.empty()) {
        runHandler(handler);
        if (handlersRunning == 0)
            drain(); // the handler's steps may have left others waiting
        return;
    }
    if (quitting)
        return;
    waiting.push_back({context != nullptr, context, std::move(handler)});
    if (stepsRunning == 0 && handlersRunning == 0)
        postDrain();
}

bool runLongStep(const std::function<void(std::stop_token)>& work) {
    if (quitting)
        return false;
    {
        Counted running(stepsRunning);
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
    }
    if (stepsRunning == 0 && handlersRunning == 0 && !waiting.empty())
        postDrain();
    return !quitting;
}

} // namespace vardolin::gui
