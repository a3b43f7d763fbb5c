// A main window's close that cannot be refused (the session's end, the
// program's own Exit) while modal dialogs run their loops on the stack: the
// boxes end one by one from the innermost, as Escape would end them, and the
// window closes once the stack is back in the main loop. The dialogs are
// those of the process's one order of modal loops, whenever they began.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <memory>
#include <string>

#include "common/ui/close_when_free.h"
#include "common/ui/work_on_stack.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// The main window under test: its own close handler (bound before the
// guard, so run after it) counts the closes that went through, and ends
// the main loop the test runs.
struct GuardedWindow {
  explicit GuardedWindow(CloseWhenFree::Unrefusable unrefusable = CloseWhenFree::Unrefusable::EndBoxes) {
    frame = new wxFrame(nullptr, wxID_ANY, "Main window", wxPoint(40, 40), wxSize(420, 260));
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
      ++closes;
      const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
      closedInTheMainLoop = loop && loop->IsMain();
      frame->Hide();
      wxTheApp->ExitMainLoop();
    });
    guard = std::make_unique<CloseWhenFree>(*frame, unrefusable);
    frame->Show();
  }
  ~GuardedWindow() {
    guard.reset();
    frame->Destroy();
    test::Pump();
  }

  wxFrame* frame;
  std::unique_ptr<CloseWhenFree> guard;
  int closes = 0;
  bool closedInTheMainLoop = false;
};

// Runs the program's main loop until the window closes; a loop still
// running after a while is ended (stuck), so that the test ends.
bool RunMainLoopUntilClosed(GuardedWindow& window) {
  bool stuck = false;
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    stuck = true;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit(wxID_ABORT);
    if (!window.closes) wxTheApp->ExitMainLoop();
  });
  deadline.Start(8000);
  wxTheApp->MainLoop();
  deadline.Stop();
  return !stuck;
}

TEST(CloseWhenFree, AForcedCloseEndsTheInnermostDialogFirstThenTheOneUnderItThenTheWindow) {
  test::EnsureWxApp();
  GuardedWindow window;
  auto* outer = new wxDialog(window.frame, wxID_ANY, "Outer editor", wxPoint(70, 70), wxSize(300, 200));
  auto* inner = new wxDialog(outer, wxID_ANY, "Inner editor", wxPoint(110, 110), wxSize(220, 120));
  int outerResult = 0;
  int innerResult = 0;
  bool outerInItsLoopWhenInnerEnded = false;
  wxTimer close;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!inner->IsModal()) return;
    close.Stop();
    test::SaveScreenshot(inner, "close_when_free_inner_editor");
    window.frame->Close(true);
  });
  window.frame->CallAfter([&] {
    // The inner dialog from the outer one's loop, as an editor opens a sub-editor.
    outer->CallAfter([&] {
      close.Start(50);
      innerResult = inner->ShowModal();
      outerInItsLoopWhenInnerEnded = outer->IsModal();
    });
    outerResult = outer->ShowModal();
  });

  EXPECT_TRUE(RunMainLoopUntilClosed(window)) << "a dialog's loop went on";
  EXPECT_EQ(innerResult, wxID_CANCEL);
  EXPECT_TRUE(outerInItsLoopWhenInnerEnded) << "the outer dialog was ended under the inner one's loop";
  EXPECT_EQ(outerResult, wxID_CANCEL);
  EXPECT_EQ(window.closes, 1);
  EXPECT_TRUE(window.closedInTheMainLoop);
  inner->Destroy();
  outer->Destroy();
}

// A close the user asks while work pumps the window's events (a search
// waiting for replies behind its progress window) is refused there, where
// the work's stack would be deleted under it, and done once the work has
// returned; it used to be dropped.
// So with either way of a close that cannot be refused.
class CloseDuringWork : public ::testing::TestWithParam<CloseWhenFree::Unrefusable> {};

TEST_P(CloseDuringWork, AUsersCloseDuringPumpedWorkIsDoneWhenTheWorkEnds) {
  test::EnsureWxApp();
  GuardedWindow window(GetParam());
  bool workEnded = false;
  int closesDuringWork = -1;
  wxTheApp->CallAfter([&] {
    window.frame->CallAfter([&] { window.frame->Close(false); });
    // The work serves the windows as a progress window's pump does.
    const WorkServesWindows serving;
    const wxLongLong end = wxGetLocalTimeMillis() + 300;
    while (wxGetLocalTimeMillis() < end) {
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
    closesDuringWork = window.closes;
    workEnded = true;
  });
  EXPECT_TRUE(RunMainLoopUntilClosed(window)) << "the close asked during the work was dropped";
  EXPECT_TRUE(workEnded);
  EXPECT_EQ(closesDuringWork, 0);
  EXPECT_EQ(window.closes, 1);
  EXPECT_TRUE(window.closedInTheMainLoop);
}

INSTANTIATE_TEST_SUITE_P(CloseWhenFree, CloseDuringWork,
                         ::testing::Values(CloseWhenFree::Unrefusable::EndBoxes,
                                           CloseWhenFree::Unrefusable::LeftToWindow),
                         [](const auto& info) {
                           return std::string(info.param == CloseWhenFree::Unrefusable::EndBoxes ? "EndBoxes"
                                                                                               : "LeftToWindow");
                         });

// A window whose own handlers wait for the work (LeftToWindow) has a close
// that cannot be refused at once, under a dialog too: the dialog stays in
// its loop, and so does a user's close asked under it go to the window.
TEST(CloseWhenFree, LeftToTheWindowACloseUnderADialogReachesTheWindowAndEndsNoDialog) {
  test::EnsureWxApp();
  for (const bool canVeto : {false, true}) {
    SCOPED_TRACE(canVeto ? "a user's close" : "a forced close");
    GuardedWindow window(CloseWhenFree::Unrefusable::LeftToWindow);
    auto* editor = new wxDialog(window.frame, wxID_ANY, "Editor", wxPoint(70, 70), wxSize(300, 200));
    int closesUnderTheDialog = -1;
    bool dialogStillInItsLoop = false;
    wxTimer close;
    close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (!editor->IsModal()) return;
      close.Stop();
      window.frame->Close(!canVeto);
      closesUnderTheDialog = window.closes;
      dialogStillInItsLoop = editor->IsModal();
      editor->EndModal(wxID_OK);
    });
    window.frame->CallAfter([&] {
      close.Start(50);
      editor->ShowModal();
    });
    RunMainLoopUntilClosed(window);
    EXPECT_EQ(closesUnderTheDialog, 1);
    EXPECT_TRUE(dialogStillInItsLoop) << "the close ended the dialog";
    editor->Destroy();
  }
}

// The window and its guard made while a dialog's loop already runs (a main
// window made under a start-up box): the guard knows that loop too.
TEST(CloseWhenFree, AForcedCloseEndsADialogWhoseLoopBeganBeforeTheWindowWasMade) {
  test::EnsureWxApp();
  auto* box = new wxDialog(nullptr, wxID_ANY, "Start-up box", wxPoint(60, 60), wxSize(300, 160));
  std::unique_ptr<GuardedWindow> window;
  int boxResult = 0;
  wxTheApp->CallAfter([&] {
    box->CallAfter([&] {
      window = std::make_unique<GuardedWindow>();
      window->frame->CallAfter([&] { window->frame->Close(true); });
    });
    boxResult = box->ShowModal();
  });

  bool stuck = false;
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    stuck = true;
    if (box->IsModal()) box->EndModal(wxID_ABORT);
    wxTheApp->CallAfter([] { wxTheApp->ExitMainLoop(); });
  });
  deadline.StartOnce(8000);
  wxTheApp->MainLoop();
  deadline.Stop();

  EXPECT_FALSE(stuck) << "the forced close did not end the box";
  EXPECT_EQ(boxResult, wxID_CANCEL);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->closes, 1);
  window.reset();
  box->Destroy();
  test::Pump();
}

// Another watcher of the dialogs refuses one's start (as a test's or an
// automation's hook may answer a dialog without showing it): that dialog
// never runs a loop, and holds nothing.
class RefuseOne : public wxModalDialogHook {
 public:
  explicit RefuseOne(const wxDialog* refused) : m_refused(refused) { Register(); }
  ~RefuseOne() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override { return dialog == m_refused ? wxID_NO : wxID_NONE; }
  void Exit(wxDialog*) override {}

 private:
  const wxDialog* m_refused;
};

TEST(CloseWhenFree, ADialogWhoseStartAnotherWatcherRefusedHoldsNothing) {
  test::EnsureWxApp();
  auto* refused = new wxDialog(nullptr, wxID_ANY, "Answered unseen", wxPoint(60, 60), wxSize(300, 160));
  RefuseOne refuse(refused);
  GuardedWindow window;  // its guard made after the refusing watcher
  EXPECT_EQ(refused->ShowModal(), wxID_NO);
  refused->Destroy();
  test::Pump();

  EXPECT_FALSE(window.guard->ModalOpen());
  window.frame->CallAfter([&] { window.frame->Close(true); });
  EXPECT_TRUE(RunMainLoopUntilClosed(window)) << "the close waited for a dialog that never ran";
  EXPECT_EQ(window.closes, 1);
}

}  // namespace
}  // namespace qrv
