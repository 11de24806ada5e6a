#include "system/handler_failure.h"

#include <new>
#include <stdexcept>

#include "dialogs/dialog_service.h"

namespace platform {

namespace {

HandlerFailureHook& installedHook() {
  static HandlerFailureHook hook;
  return hook;
}

bool reporting = false;

void report(const std::exception& error) {
  if (installedHook())
    installedHook()(error);
  else
    dialogs().MsgBox(describeError(error), vbCritical);
}

}  // namespace

QString describeError(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("Out of memory");
  return QString::fromUtf8(error.what());
}

void setHandlerFailureHook(HandlerFailureHook hook) { installedHook() = std::move(hook); }

void reportHandlerFailure() noexcept {
  if (reporting) return;
  reporting = true;
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      report(error);
    } catch (...) {
      report(std::runtime_error("Unexpected error"));
    }
  } catch (...) {
    // The report itself failed (no memory even for the box): the handler
    // has been abandoned all the same, and the program goes on.
  }
  reporting = false;
}

}  // namespace platform
