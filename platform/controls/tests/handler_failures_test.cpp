// A handler that fails, whatever road Qt took to it -- the event bridge's
// mouse and keys, a widget's signal, the window's close, a paint, a timer's
// tick, a started program's end, inside a modal window's loop -- has its
// failure handed to the program's hook, and the program goes on: the event
// loop runs on and the next event reaches its handler.
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "check_box.h"
#include "command_button.h"
#include "dialogs/scripted_dialogs.h"
#include "form.h"
#include "label.h"
#include "list_box.h"
#include "modal_driver.h"
#include "system/handler_failure.h"
#include "system/process_launcher.h"
#include "text_box.h"
#include "timing/timer.h"
#include "window_input.h"

namespace controls {
namespace {

// Each handler calls fail(), which throws what the test arms it with, once.
class Panel : public Form {
 public:
  Panel() : Form("Panel") {
    setBorderStyle(0);
    Move(0, 0, 6000, 4000);
    Command1.Move(120, 120, 1215, 375);
    Command2.Move(1500, 120, 1215, 375);
    Label1.Move(120, 600, 1215, 375);
    Text1.Move(120, 1100, 2000, 285);
    Text2.Move(3000, 1100, 2000, 285);
    List1.Move(120, 1500, 2000, 1000);
    Check1.Move(3000, 120, 1215, 375);
    for (const char* entry : {"one", "two", "three"}) List1.AddItem(entry);
    Command1.Click = [this] { fail(); };
    Command2.Click = [this] { ++clicks; };
    Label1.MouseDown = [this](int, int, double, double) { fail(); };
    Text1.KeyDown = [this](int&, int) { fail(); };
    Text2.Change = [this] { fail(); };
    List1.Click = [this] { fail(); };
    Check1.Click = [this] { fail(); };
  }

  CommandButton Command1{*this, "Command1"};
  CommandButton Command2{*this, "Command2"};  // the next click, which works
  Label Label1{*this, "Label1"};
  TextBox Text1{*this, "Text1"};  // its keys fail
  TextBox Text2{*this, "Text2"};  // its changes fail
  ListBox List1{*this, "List1"};
  CheckBox Check1{*this, "Check1"};

  std::function<void()> failure;  // thrown by the next handler, once
  int clicks = 0;
  bool paintFails = false;
  bool painted = false;

  void fail() {
    if (!failure) return;
    const auto raise = std::exchange(failure, nullptr);
    raise();
  }

 protected:
  void Form_QueryUnload(int&, int) override { fail(); }
  void Form_Paint() override {
    if (!paintFails) return;
    painted = true;
    fail();
  }
};

struct Failure {
  const char* what;
  std::function<void()> raise;
  QString said;
};

const Failure kFailures[] = {
    {"a runtime error", [] { throw std::runtime_error("The handler broke down."); }, "The handler broke down."},
    {"no memory", [] { throw std::bad_alloc(); }, "Out of memory"},
};

class HandlerFailures : public ::testing::Test {
 public:
  HandlerFailures() {
    platform::setHandlerFailureHook([this](const std::exception& error) { said.push_back(platform::describeError(error)); });
    panel.Show();
  }
  ~HandlerFailures() override { platform::setHandlerFailureHook({}); }

  // The event loop runs until `done` holds (at most two seconds).
  static bool loopUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 2000); }

  // The next real click reaches its handler.
  void expectTheNextClickWorks() {
    const int before = panel.clicks;
    ASSERT_TRUE(user.clickOn(panel.Command2));
    EXPECT_EQ(panel.clicks, before + 1);
  }

  std::vector<QString> said;
  Panel panel;
  WindowInput user{panel};
};

TEST_F(HandlerFailures, EveryRoadToAHandlerHandsItsFailureToTheHookAndTheProgramGoesOn) {
  struct Road {
    const char* what;
    std::function<void(HandlerFailures&)> deliver;
  };
  const Road roads[] = {
      {"a button's click (a widget's signal)", [](HandlerFailures& t) { ASSERT_TRUE(t.user.clickOn(t.panel.Command1)); }},
      {"a mouse down (the event bridge)", [](HandlerFailures& t) { ASSERT_TRUE(t.user.clickOn(t.panel.Label1)); }},
      {"a key down (the event bridge)",
       [](HandlerFailures& t) {
         t.panel.Text1.SetFocus();
         ASSERT_TRUE(t.user.key(vbKeyF3));
       }},
      {"a text typed (a widget's signal)",
       [](HandlerFailures& t) {
         t.panel.Text2.SetFocus();
         ASSERT_TRUE(t.user.type("x"));
       }},
      {"a list's entry clicked (a widget's signal)",
       [](HandlerFailures& t) { ASSERT_TRUE(t.user.clickAt(t.user.entryOf(t.panel.List1, t.panel.List1.ListIndex() == 1 ? 2 : 1))); }},
      {"a check box clicked (a widget's signal)", [](HandlerFailures& t) { ASSERT_TRUE(t.user.clickOn(t.panel.Check1)); }},
      {"the window's close box", [](HandlerFailures& t) { ASSERT_TRUE(t.panel.close()); }},
      {"a paint, from the event loop",
       [](HandlerFailures& t) {
         t.panel.paintFails = true;
         t.panel.painted = false;
         t.panel.widget()->update();
         ASSERT_TRUE(loopUntil([&] { return t.panel.painted; }));
         t.panel.paintFails = false;
       }},
      {"a timer's tick, from the event loop",
       [](HandlerFailures& t) {
         platform::Timer timer(platform::kSystemTickMs, true);
         int ticks = 0;
         timer.onTimer = [&] {
           ++ticks;
           t.panel.fail();
         };
         // The loop goes on ticking after the failed tick.
         ASSERT_TRUE(loopUntil([&] { return ticks >= 3; }));
       }},
      {"a started program's end, from the event loop",
       [](HandlerFailures& t) {
         bool ended = false;
         platform::QtProcessLauncher launcher;
         ASSERT_TRUE(launcher.start({"true", {}, {}, platform::WindowStyle::Hidden, {}, [&](bool) {
                                       ended = true;
                                       t.panel.fail();
                                     }}));
         ASSERT_TRUE(loopUntil([&] { return ended; }));
       }},
  };
  for (const Road& road : roads) {
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(road.what) + ", " + failure.what);
      said.clear();
      panel.failure = failure.raise;
      road.deliver(*this);
      EXPECT_FALSE(panel.failure) << "no handler was reached";
      EXPECT_EQ(said, std::vector<QString>{failure.said});
      // The window is still there and takes the next click.
      EXPECT_TRUE(panel.isLoaded());
      expectTheNextClickWorks();
    }
  }
}

// A modal window's own event loop goes on after a failed handler inside it,
// and the modal Show returns when the window goes.
TEST_F(HandlerFailures, AModalWindowsLoopGoesOnAfterAFailedHandler) {
  // The programs' driver, with its event loop, in place of the tests' guard.
  ModalDriver* const tests = installedModalDriver();
  setModalDriver(nullptr);
  const auto restore = qScopeGuard([tests] { setModalDriver(tests); });
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.what);
    said.clear();
    Panel modal;
    platform::Timer timer(platform::kSystemTickMs, true);
    int ticks = 0;
    timer.onTimer = [&] {
      if (++ticks == 1) failure.raise();
      if (ticks == 3) modal.Hide();
    };
    modal.Show(vbModal);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(said, std::vector<QString>{failure.said});
  }
  expectTheNextClickWorks();
}

// Without a hook of the program's, the failure is said in a critical box.
TEST_F(HandlerFailures, WithoutAHookTheFailureIsSaidInACriticalBox) {
  platform::setHandlerFailureHook({});
  platform::ScopedDialogs boxes;
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.what);
    boxes->expectMsgBox(failure.said, platform::vbOK).withStyle(platform::vbCritical);
    panel.failure = failure.raise;
    ASSERT_TRUE(user.clickOn(panel.Command1));
    EXPECT_TRUE(boxes->allShown());
  }
  expectTheNextClickWorks();
}

// A failure that comes while the hook is still at work on another (its box
// is up, and the event loop runs under it) is not said again on top of it.
TEST_F(HandlerFailures, AFailureWhileAnotherIsBeingSaidIsNotSaidAgain) {
  platform::Timer first(platform::kSystemTickMs, true), second(platform::kSystemTickMs, false);
  int secondTicks = 0;
  first.onTimer = [&] {
    first.setEnabled(false);
    second.setEnabled(true);
    throw std::runtime_error("The first tick broke down.");
  };
  second.onTimer = [&] {
    ++secondTicks;
    throw std::runtime_error("The second tick broke down.");
  };
  platform::setHandlerFailureHook([&](const std::exception& error) {
    said.push_back(platform::describeError(error));
    // The box's own loop, where the other timer fails tick after tick.
    loopUntil([&] { return secondTicks >= 3; });
  });
  ASSERT_TRUE(loopUntil([&] { return secondTicks >= 3; }));
  second.setEnabled(false);
  EXPECT_EQ(said, std::vector<QString>{"The first tick broke down."});
}

}  // namespace
}  // namespace controls
