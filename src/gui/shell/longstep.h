// Long handler steps: a console command, a fixed pause, a scan, a name lookup.
#pragma once

#include <functional>
#include <stop_token>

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

} // namespace vardolin::gui
