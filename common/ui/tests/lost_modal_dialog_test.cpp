// A modal dialog lost to another X client (XDestroyWindow, as `xdotool
// windowclose` does) while a dialog it opened runs its own modal loop above
// it: an editor whose sub-editor is up. Its way out (a Cancel) comes while
// the inner loop runs; once the inner dialog ends, the outer one's loop must
// end too. Left running, it holds the program with no window shown: a lost
// main window waits for that work to end, and the program never ends.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

#include "common/ui/automation/x_window_stack.h"
#include "common/ui/lost_window_guard.h"
#include "support/outside_client.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(LostModalDialog, AnOuterDialogLostUnderAnInnerOnesLoopEndsWithItsCancelOnceTheInnerEnds) {
  test::EnsureWxApp();
  GuardTopLevelWindows();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(500, 300));
  owner->Show();
  test::Pump();
  auto* outer = new wxDialog(owner, wxID_ANY, "Outer editor", wxPoint(80, 80), wxSize(300, 200));
  auto* inner = new wxDialog(outer, wxID_ANY, "Inner editor", wxPoint(120, 120), wxSize(200, 100));

  int innerResult = 0;
  bool destroyed = false;
  int ticksAfterLoss = 0;
  bool stuck = false;
  // The steps run from the inner dialog's loop: the outer window destroyed
  // from outside, its loss handled, then the inner dialog's OK.
  wxTimer steps;
  steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!inner->IsModal()) return;
    if (!destroyed) {
      const std::string id = test::WindowNamed("Outer editor");
      if (!xstack::IsWindowId(id)) return;
      test::SaveScreenshot(outer, "lost_modal_outer");
      test::SaveScreenshot(inner, "lost_modal_inner");
      xstack::CommandOutput("xdotool windowclose " + id + " 2>&1");
      destroyed = true;
      return;
    }
    if (WindowLost(*outer) && ++ticksAfterLoss == 10) inner->EndModal(wxID_OK);
  });
  // A loop still running long after: ended here, so that the test ends.
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    stuck = true;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit(wxID_ABORT);
  });
  outer->CallAfter([&] {
    steps.Start(50);
    innerResult = inner->ShowModal();
  });
  deadline.StartOnce(15000);
  const int outerResult = outer->ShowModal();
  steps.Stop();
  deadline.Stop();

  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(WindowLost(*outer));
  EXPECT_EQ(innerResult, wxID_OK);
  EXPECT_FALSE(stuck) << "the lost dialog's loop went on after the inner dialog ended";
  EXPECT_EQ(outerResult, wxID_CANCEL);
  inner->Destroy();
  outer->Destroy();
  owner->Destroy();
  test::Pump();
}

}  // namespace
}  // namespace qrv
