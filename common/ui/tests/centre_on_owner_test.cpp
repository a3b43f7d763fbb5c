// A window opened over a parent that is not on the display (never shown,
// hidden, or destroyed by another X client) opens centred on the screen, and wx has nothing to say about
// it; over a shown parent it opens centred on the parent. The progress
// window, which opens this way, is tried as well as a plain dialog.
#include "common/ui/centre_on_owner.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/core/controls/progress_position.h"
#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/progress_wnd.h"
#include "common/ui/toolkit/program_display.h"
#include "support/outside_client.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// Every line wx logs while it lives, debug lines included.
class LogCatcher : public wxLog {
 public:
  LogCatcher() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogCatcher() override { wxLog::SetActiveTarget(m_previous); }
  std::string lines;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines += text.utf8_string() + "\n"; }

 private:
  wxLog* m_previous;
};

// The X window of a shown top-level window, as another client names it.
std::string XWindowOf(wxWindow& window) {
  const unsigned long xid = toolkit::XWindowOf(window.GetHandle());
  if (!xid) return {};
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", xid);
  return id;
}

wxPoint Middle(const wxRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

void ExpectNear(const wxPoint& actual, const wxPoint& expected) {
  EXPECT_LE(std::abs(actual.x - expected.x), 2) << actual.x << " " << expected.x;
  EXPECT_LE(std::abs(actual.y - expected.y), 2) << actual.y << " " << expected.y;
}

TEST(CentreOnOwner, AWindowOverAParentOffTheDisplayOpensCentredOnTheScreen) {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  GuardTopLevelWindows();
  const wxRect screen = wxDisplay(0u).GetClientArea();
  // A window made over the parent and placed: its rectangle on the screen.
  using Open = std::function<wxRect(wxFrame& parent)>;
  const struct {
    const char* what;
    Open open;
  } windows[] = {
      {"a dialog over a window inside it (a sheet over its module's window)",
       [](wxFrame& parent) {
         auto* inside = new wxPanel(&parent, wxID_ANY, wxPoint(0, 0), parent.GetClientSize());
         wxDialog dialog(inside, wxID_ANY, "Dialog", wxDefaultPosition, wxSize(200, 100));
         CentreOnOwner(dialog);
         return dialog.GetRect();
       }},
      {"the progress window",
       [](wxFrame& parent) {
         CProgressWnd progress(&parent, "Processing...");
         return progress.GetWindow() ? progress.GetWindow()->GetRect() : wxRect();
       }},
  };
  const struct {
    const char* what;
    bool shown, hiddenAgain, lost;  // lost: its X window destroyed by another client
  } parents[] = {{"never shown", false, false, false},
                 {"hidden", true, true, false},
                 {"destroyed from outside", true, false, true},
                 {"shown", true, false, false}};
  for (const auto& window : windows) {
    for (const auto& parent : parents) {
      SCOPED_TRACE(std::string(window.what) + " over a parent " + parent.what);
      // No corner stored (the progress window keeps the last one): placed
      // as a new one is.
      test::TempHome home;
      SetProgressProfileKey("Software\\Varnex\\CentreTest");
      auto* frame = new wxFrame(nullptr, wxID_ANY, "Parent", wxPoint(40, 40), wxSize(300, 200));
      if (parent.shown) frame->Show();
      test::Pump();
      if (parent.hiddenAgain) frame->Hide();
      // Kept as a main window keeps itself while its loss is handled.
      OnWindowLost keep(*frame, [] {});
      if (parent.lost) {
        const std::string id = XWindowOf(*frame);
        ASSERT_FALSE(id.empty());
        test::DestroyWindow(id);
        for (int i = 0; i < 40 && !WindowLost(*frame); ++i) test::Pump(50);
        ASSERT_TRUE(WindowLost(*frame));
      }
      test::Pump();
      LogCatcher log;
      const wxRect placed = window.open(*frame);
      EXPECT_EQ(log.lines.find("ClientToScreen"), std::string::npos) << log.lines;
      ASSERT_FALSE(placed.IsEmpty());
      const bool onDisplay = parent.shown && !parent.hiddenAgain && !parent.lost;
      ExpectNear(Middle(placed), onDisplay ? Middle(frame->GetScreenRect()) : Middle(screen));
      frame->Destroy();
      test::Pump();
    }
  }
}

}  // namespace
}  // namespace qrv
