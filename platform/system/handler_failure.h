#pragma once
// What becomes of an exception that a handler of a window event lets out.
// Qt's event loop cannot carry one (its widgets are built without exception
// support) and the program would end. So every place where Qt calls into the
// platform to run a handler -- the event bridge of the controls, the signals
// of their widgets, the windows' close, activation and paint, the timers, a
// started program's end -- runs it through runEventHandler, which hands the
// failure to the program's hook and lets the event loop go on as if the
// handler had returned.
//
// A handler that the program's own code sets off (a Load, a property set
// that raises Click, a pop-up menu's item) is not run through it: its
// failure goes back to that code, whose own error handling and guards see it.

#include <QString>
#include <exception>
#include <functional>

namespace platform {

// The description a box shows for `error`: "Out of memory" for
// std::bad_alloc, its own text (what()) otherwise.
QString describeError(const std::exception& error);

// Shows a handler's failure the program's way and gives back what the
// handler had taken (an indicator up, windows that take no input).
using HandlerFailureHook = std::function<void(const std::exception& error)>;
// Installs the program's hook; an empty one restores the default, a
// critical box with describeError(error).
void setHandlerFailureHook(HandlerFailureHook hook);

// Hands the exception being handled to the hook; a failure that comes while
// the hook is still at work on another (its box is up) is not reported again.
// Called only inside a catch block; never throws.
void reportHandlerFailure() noexcept;

// Runs `handler`; true when it returned, false when it threw (the failure
// reported).
template <typename Handler>
bool runEventHandler(Handler&& handler) noexcept {
  try {
    handler();
    return true;
  } catch (...) {
    reportHandlerFailure();
    return false;
  }
}

}  // namespace platform
