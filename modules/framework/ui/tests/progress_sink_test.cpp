// A module's progress window while its search waits for replies: the
// search shows its Cancel, the waits serve the window, and a click on
// Cancel is what the next serving reports, so the search ends.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include "common/ui/progress_wnd.h"
#include "modules/framework/ui/progress_sink.h"
#include "support/wx_test_app.h"

namespace {

TEST(FrameworkProgressSink, ASearchsWindowShowsCancelAndItsClickEndsTheWait) {
  qrv::test::EnsureWxApp();
  fw::ui::ProgressWndSink sink;
  EXPECT_EQ(sink.PumpIntervalMs(), 50);  // the windows are served without one too
  EXPECT_FALSE(sink.Pump());
  sink.Begin("Processing...", "Progress", 0, 5, 1, "\nKQ-40 searching...");
  sink.AllowCancel();
  EXPECT_EQ(sink.PumpIntervalMs(), 50);
  auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(qrv::CProgressWnd::kCancelId));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->IsShown());
  EXPECT_TRUE(qrv::test::SaveScreenshot(wxGetTopLevelParent(cancel), "framework_search_progress"));
  EXPECT_FALSE(sink.Pump());
  wxCommandEvent click(wxEVT_BUTTON, cancel->GetId());
  click.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(sink.Pump());
  sink.End();
  qrv::test::Pump();
}

// The Cancel shown is drawn at once: the window is served as it comes, before
// the search sleeps after its request (as KQ-10's does each pass), not only
// at the first wait for replies.
TEST(FrameworkProgressSink, TheCancelIsServedAsItIsShown) {
  qrv::test::EnsureWxApp();
  fw::ui::ProgressWndSink sink;
  sink.Begin("Processing...", "Progress", 0, 3, 1, "\nKQ-10 searching...");
  bool served = false;
  wxTheApp->CallAfter([&served] { served = true; });
  sink.AllowCancel();
  EXPECT_TRUE(served);
  sink.End();
  qrv::test::Pump();
}

// Without a progress window (a sheet's read of a silent device) a wait
// served only nothing: the queue waited the whole read. It serves the
// queued work now, inside a yield that keeps keys and clicks aside until
// the work is done, and no serving reports a cancel.
TEST(FrameworkProgressSink, WithoutAWindowAWaitServesTheQueueAndHoldsInput) {
  qrv::test::EnsureWxApp();
  fw::ui::ProgressWndSink sink;
  wxDialog sheet(nullptr, wxID_ANY, "Sheet");
  bool served = false;
  bool inputTaken = true;
  EXPECT_TRUE(qrv::test::InModalLoop(sheet, [&] {
    wxTheApp->CallAfter([&] {
      served = true;
      const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
      inputTaken = !loop || !loop->IsYielding() || loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
    });
    sink.Serve();
  }));
  EXPECT_TRUE(served);
  EXPECT_FALSE(inputTaken);
  EXPECT_FALSE(sink.Pump());
}

}  // namespace
