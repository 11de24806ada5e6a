#include "busy_window.h"

#include <optional>

#include "form5.h"

namespace {

int guardsUp = 0;

// "Working...." hidden when `working`, the window's input set to `enabled`
// when given; each on its own, so that the window takes input again even
// when "Working...." could not be hidden.
void giveBack(Form5& form, bool working, std::optional<bool> enabled) noexcept {
  try {
    if (working) form.hideWorking();
  } catch (...) {
  }
  try {
    if (enabled) form.setEnabled(*enabled);
  } catch (...) {
  }
}

}  // namespace

BusyWindow::BusyWindow(Form5& form, Indicator indicator)
    : form_(form), wasEnabled_(form.Enabled()), working_(indicator == kWorking) {
  form_.setEnabled(false);
  ++guardsUp;
  if (!working_) return;
  try {
    form_.showWorking();
  } catch (...) {
    restore();
    throw;
  }
}

BusyWindow::~BusyWindow() { restore(); }

void BusyWindow::restore() noexcept {
  --guardsUp;
  giveBack(form_, working_, handedOver_ ? std::nullopt : std::optional<bool>(wasEnabled_));
}

void BusyWindow::afterHandlerFailure(Form5& form) noexcept {
  if (guardsUp == 0) giveBack(form, true, form.ripperWindow() ? std::nullopt : std::optional<bool>(true));
}
