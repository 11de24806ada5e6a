#pragma once
// Long work of a command of the main window. While it runs the window takes
// no input, so that nothing can change what the work is changing, and
// "Working...." is up; both are undone when the guard goes, however the work
// ends. Nothing may leave the window disabled for good: a window that takes
// no input refuses even the window system's close.
//
//     try {
//       const BusyWindow busy(*this);
//       ...  // may throw anything: a file error, no memory, ...
//     } catch (const std::exception& error) {
//       showFileWorkError(error);  // the window takes input again by now
//     }
//
// A handler that fails with nothing to catch it is reported by the platform
// (system/handler_failure.h) to the main window, which gives the window back
// through afterHandlerFailure before it shows the error.

class Form5;

class BusyWindow {
 public:
  enum Indicator { kWorking, kNoIndicator };

  explicit BusyWindow(Form5& form, Indicator indicator = kWorking);
  ~BusyWindow();
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

  // Another window took the main window's input over (the ripper, which
  // gives it back when it closes): the main window stays disabled.
  void handOver() { handedOver_ = true; }

  // A handler failed and nothing caught it. Unless a command's guard is
  // still up (the handler ran in a pass of the event loop that command let
  // run, and the command keeps the window until it ends), "Working...." goes
  // and the window takes input again, unless the ripper holds it.
  static void afterHandlerFailure(Form5& form) noexcept;

 private:
  void restore() noexcept;

  Form5& form_;
  bool wasEnabled_;
  bool working_;
  bool handedOver_ = false;
};
