// Long handler steps: a console command, a fixed pause, a scan, a name lookup.
#pragma once

#include <QObject>
#include <functional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace vardolin::gui {

// Runs `work` on a worker thread and returns when it has finished. Meanwhile
// the GUI thread keeps handling queued calls, timers and painting, and holds
// user input (clicks, keys, a window close) until the handler that called this
// has returned; that input is then handled in order. Calls queued by the
// worker are delivered before this returns.
//
// When the program is asked to quit during the step, every event loop ends at
// once: the worker is then asked to stop through its stop token and joined,
// and this returns false. It also returns false at once, without running
// `work`, once the program is quitting. True when `work` ran to its end.
bool runLongStep(const std::function<void(std::stop_token)>& work);

// True once a long step was cut short because the program is quitting.
bool programQuitting();

// The one way into a user-action handler (a button's click, a pick from a
// list). Held input is not the only way in while a long step runs: an
// assistive tool's "press" and a programmatic click reach a button through a
// timer or a direct call, inside the step's event loop. So a window's
// handlers run one at a time, in order:
// - with no long step running (and none waiting), `handler` runs at once;
// - while one runs, `handler` waits, and the waiting handlers run in arrival
//   order once the handler that started the outermost step has returned.
// A waiting handler whose `context` (the object it belongs to, or null) has
// been destroyed by then is dropped, and so is every waiting handler once the
// program is quitting. GUI thread only.
void deferWhileBusy(QObject* context, std::function<void()> handler);

// Connects `signal` of `sender` to `handler` through deferWhileBusy. `handler`
// takes either no argument or all of the signal's, which are copied when the
// signal is emitted.
template <class Sender, class Class, class... Args, class Handler>
QMetaObject::Connection connectHandler(Sender* sender, void (Class::*signal)(Args...),
                                       QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [context, handler](Args... args) {
        if constexpr (std::is_invocable_v<const Handler&, std::decay_t<Args>...> &&
                      sizeof...(Args) > 0)
            deferWhileBusy(
                context, [handler, ... copies = std::decay_t<Args>(args)] { handler(copies...); });
        else
            deferWhileBusy(context, handler);
    });
}

} // namespace vardolin::gui
