// A module's progress window while its search waits for replies: the
// search shows its Cancel, the waits serve the window, and a click on
// Cancel is what the next serving reports, so the search ends.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>

#include "common/ui/progress_wnd.h"
#include "modules/framework/ui/progress_sink.h"
#include "support/wx_test_app.h"

namespace {

TEST(FrameworkProgressSink, ASearchsWindowShowsCancelAndItsClickEndsTheWait) {
  qrv::test::EnsureWxApp();
  fw::ui::ProgressWndSink sink;
  EXPECT_EQ(sink.PumpIntervalMs(), 0);  // no window to serve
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

}  // namespace
