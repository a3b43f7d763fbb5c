// A modal dialog lost to another X client (XDestroyWindow, as `xdotool
// windowclose` does) while a dialog it opened runs its own modal loop above
// it: an editor whose sub-editor is up. Its way out (a Cancel) comes while
// the inner loop runs; once the inner dialog ends, the outer one's loop must
// end too. Left running, it holds the program with no window shown: a lost
// main window waits for that work to end, and the program never ends.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <ostream>
#include <string>

#include "automation/ui/x_window_stack.h"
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

// A dialog's own way out, as the program's dialogs end their loops: the
// Cancel button and the close both end it, whatever came before.
struct OwnEnd {
  const char* name;
  std::function<void(wxDialog&)> end;
  friend void PrintTo(const OwnEnd& e, std::ostream* out) { *out << e.name; }
};

class LostModalDialogEnded : public ::testing::TestWithParam<OwnEnd> {};

// The dialog's X window destroyed from outside, then, before its loss comes
// to the program, the user's Cancel, close or Escape ends its loop: the
// loss must not end the loop a second time (the toolkit asserts, which the
// tests turn into a failure).
TEST_P(LostModalDialogEnded, TheLossAfterTheDialogsOwnEndEndsNothingAgain) {
  test::EnsureWxApp();
  GuardTopLevelWindows();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(500, 300));
  owner->Show();
  test::Pump();
  const std::string title = std::string("Lost after its end ") + GetParam().name;
  auto* dialog = new wxDialog(owner, wxID_ANY, title, wxPoint(80, 80), wxSize(300, 200));
  new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(20, 20));
  int ends = 0;
  dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++ends; dialog->EndModal(wxID_CANCEL); }, wxID_CANCEL);
  dialog->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) { ++ends; dialog->EndModal(wxID_CANCEL); });

  bool destroyed = false;
  wxTimer steps;
  steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (destroyed || !dialog->IsModal()) return;
    const std::string id = test::WindowNamed(title);
    if (!xstack::IsWindowId(id)) return;
    xstack::CommandOutput("xdotool windowclose " + id + " 2>&1");
    destroyed = true;
    // Queued now, ahead of the loss the display tells of later.
    dialog->CallAfter([&] { GetParam().end(*dialog); });
  });
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit(wxID_ABORT);
  });
  steps.Start(50);
  deadline.StartOnce(15000);
  const int result = dialog->ShowModal();
  steps.Stop();
  deadline.Stop();
  // The loss comes to the program after the loop has ended.
  for (int i = 0; i < 100 && !WindowLost(*dialog); ++i) test::Pump(20);
  test::Pump(300);

  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(WindowLost(*dialog));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(ends, 1) << "the dialog was told to end again after its loop had ended";
  dialog->Destroy();
  owner->Destroy();
  test::Pump();
}

INSTANTIATE_TEST_SUITE_P(
    OwnEnds, LostModalDialogEnded,
    ::testing::Values(
        OwnEnd{"Cancel",
               [](wxDialog& d) {
                 wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                 click.SetEventObject(d.FindWindow(wxID_CANCEL));
                 d.FindWindow(wxID_CANCEL)->ProcessWindowEvent(click);
               }},
        OwnEnd{"Close", [](wxDialog& d) { d.Close(); }},
        OwnEnd{"Escape",
               [](wxDialog& d) {
                 wxKeyEvent escape(wxEVT_CHAR_HOOK);
                 escape.m_keyCode = WXK_ESCAPE;
                 escape.SetEventObject(&d);
                 d.ProcessWindowEvent(escape);
               }}),
    [](const ::testing::TestParamInfo<OwnEnd>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv
