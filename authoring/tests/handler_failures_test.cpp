// A handler of the program's windows that fails with nothing in it to catch
// the failure does not end the program: the failure is said in the
// program's box ("Out of memory" when memory ran out), "Working...." goes,
// the window takes input again, and the next click works.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "address_space_bound.h"
#include "open_project_fixture.h"
#include "projects_fixture.h"
#include "runtime_rules.h"
#include "system/handler_failure.h"
#include "window_input.h"

namespace authoring_test {
namespace {

class HandlerFailures : public ProjectsTest {};

// Open reads the whole pictures pack, which a sparse file of 1 TiB makes
// more than the memory there is; nothing in Open catches that.
TEST_F(HandlerFailures, AnOpenThatRunsOutOfMemoryIsSaidAndTheNextClickWorks) {
  if (!testing_support::kAllocationsCanFail) GTEST_SKIP() << "allocations end the process in this build";
  create("Big");
  create("Small");
  testing_support::writeSparseFile(projectAt("Big") / "dop.qd", std::uintmax_t(1) << 40);
  // Small open first: the failed Open must not leave its commands at work
  // on Big's folder.
  ASSERT_NO_FATAL_FAILURE(chooseWithTheMouse("Small"));
  ASSERT_TRUE(user.clickOn(form.cmdOpenExistProj));
  ASSERT_EQ(form.SSTab1.Tab(), 1);

  ASSERT_NO_FATAL_FAILURE(chooseWithTheMouse("Big"));
  // The program's box of a failed command, not the platform's critical one.
  fakes.dialogs->expectMsgBox("Out of memory", platform::vbOK).withTitle("Quendrel").withStyle(platform::vbOKOnly);
  {
    const testing_support::AddressSpaceBound bound;
    ASSERT_TRUE(bound.held());
    ASSERT_TRUE(user.clickOn(form.cmdOpenExistProj));
  }
  EXPECT_TRUE(fakes.dialogs->allShown());
  EXPECT_FALSE(form.messageWindow().Visible());
  EXPECT_TRUE(form.acceptsUserInput());
  // Half opened is not opened: the commands Small left usable refuse.
  onTab(1);
  fakes.dialogs->expectMsgBox("First create or open a project.", platform::vbOK);
  ASSERT_TRUE(user.clickOn(form.Command2));
  EXPECT_TRUE(fakes.dialogs->allShown());

  // The next click works: Small opens again.
  ASSERT_NO_FATAL_FAILURE(chooseWithTheMouse("Small"));
  ASSERT_TRUE(user.clickOn(form.cmdOpenExistProj));
  EXPECT_TRUE(fakes.dialogs->allShown());
  EXPECT_EQ(form.lblProjectName.Caption(), "Small");
  EXPECT_EQ(form.sDirectory.toStdString(), projectAt("Small").string());
  EXPECT_EQ(form.SSTab1.Tab(), 1);
}

class FailuresBesideCommands : public OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    openProject("Alpha");
    form.SSTab1.setTab(2);
  }
  void TearDown() override { runtime::setPendingEventsHandler({}); }
};

// A handler that took the window and put "Working...." up without the busy
// guard, and failed: the failure is said and the window given back.
TEST_F(FailuresBesideCommands, AFailedHandlerThatTookTheWindowGivesItBack) {
  fakes.dialogs->expectMsgBox("The work broke down.", platform::vbOK).withStyle(platform::vbOKOnly);
  form.lblVersion.Click = [this] {
    form.setEnabled(false);
    form.showWorking();
    throw std::runtime_error("The work broke down.");
  };
  controls::WindowInput user(form);
  ASSERT_TRUE(user.clickOn(form.lblVersion));
  EXPECT_TRUE(fakes.dialogs->allShown());
  EXPECT_FALSE(form.messageWindow().Visible());
  EXPECT_TRUE(form.acceptsUserInput());
  ASSERT_TRUE(user.clickOn(form.Image13));
  EXPECT_EQ(form.SSTab1.Tab(), 0);
}

// A handler that fails in a pass of the event loop a command lets run while
// it works: the failure is said, and the command keeps "Working...." and the
// window until it ends as it would.
TEST_F(FailuresBesideCommands, AHandlerFailingWhileACommandWorksLeavesTheCommandItsWindow) {
  writePicture(pictures / "t.jpg");
  bool failed = false, workingAfter = false, enabledAfter = true;
  runtime::setPendingEventsHandler([&] {
    if (failed || !form.messageWindow().Visible()) return;
    failed = true;
    // What the platform does with a failure on its road from Qt to a handler.
    platform::runEventHandler([] { throw std::bad_alloc(); });
    workingAfter = form.messageWindow().Visible();
    enabledAfter = form.Enabled();
  });
  fakes.dialogs->expectMsgBox("Out of memory", platform::vbOK);
  pickerAnswers(pictures, "t.jpg");
  controls::WindowInput user(form);
  ASSERT_TRUE(user.clickOn(form.Image2));
  EXPECT_TRUE(fakes.dialogs->allShown());
  ASSERT_TRUE(failed);
  EXPECT_TRUE(workingAfter);
  EXPECT_FALSE(enabledAfter);
  // The command went on to its end: the title is chosen, the window back.
  EXPECT_EQ(store::readProjectData(project / "dat.qd").titlePicFile, "__TitlePicture__.jpg");
  EXPECT_FALSE(form.messageWindow().Visible());
  EXPECT_TRUE(form.acceptsUserInput());
}

}  // namespace
}  // namespace authoring_test
