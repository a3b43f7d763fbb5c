#include "common/ui/progress_wnd.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/controls/progress_position.h"
#include "automation/ui/x_window_stack.h"
#include "common/ui/box_owner.h"
#include "common/ui/lost_window_guard.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

class ProgressWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    SetProgressProfileKey("Software\\Varnex\\ProgressTest");
    m_owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(500, 300));
    m_owner->Show();
    wxTheApp->SetTopWindow(m_owner);
    test::Pump();
  }
  void TearDown() override {
    m_owner->Destroy();
    test::Pump();
  }
  test::TempHome m_home;
  wxFrame* m_owner = nullptr;
};

TEST_F(ProgressWndTest, CaptionCarriesThePercentage) {
  // The modules' order: made with their own title, then GoModal("Progress"),
  // whose title applies only to a window it has to make.
  CProgressWnd progress(nullptr, "Processing...");
  ASSERT_TRUE(progress.GoModal("Progress"));
  EXPECT_FALSE(m_owner->IsEnabled());
  EXPECT_EQ(progress.GetCaption(), "Processing...");
  progress.SetRange(0, 8, 1);
  progress.SetText("Reading block %d of %d", 3, 8);
  for (int i = 0; i < 3; ++i) progress.StepIt();
  EXPECT_EQ(progress.GetCaption(), "Processing... [38%]");
  EXPECT_EQ(progress.GetText(), "Reading block 3 of 8");
  test::SaveScreenshot(progress.GetWindow(), "progress_window");
  EXPECT_EQ(progress.StepIt(), 3);
  EXPECT_EQ(progress.GetCaption(), "Processing... [50%]");

  progress.SetText(std::string(600, 'x'));
  EXPECT_EQ(progress.GetText().size(), 511u);
  progress.SetText("100% done");  // a plain text is never a format
  EXPECT_EQ(progress.GetText(), "100% done");
}

TEST_F(ProgressWndTest, GoModalWithoutAWindowMakesOneWithItsTitle) {
  CProgressWnd progress;
  ASSERT_TRUE(progress.GoModal("Transfer"));
  EXPECT_EQ(progress.GetCaption(), "Transfer");
  EXPECT_FALSE(m_owner->IsEnabled());
  progress.SetPos(50);
  EXPECT_EQ(progress.GetCaption(), "Transfer [50%]");
  ASSERT_TRUE(progress.GoModal("Other"));  // a second call changes no title
  progress.SetPos(60);
  EXPECT_EQ(progress.GetCaption(), "Transfer [60%]");
}

TEST_F(ProgressWndTest, RangeBeforeTheWindowHasNoEffect) {
  CProgressWnd progress;
  progress.SetRange(0, 8, 1);
  EXPECT_EQ(progress.SetPos(5), 0);  // no window: nothing stored
  ASSERT_TRUE(progress.Create(nullptr, "Progress"));
  progress.SetPos(50);
  EXPECT_EQ(progress.GetCaption(), "Progress [50%]");  // still 0-100

  progress.SetRange(3, 3, 1);
  progress.SetPos(7);
  EXPECT_EQ(progress.GetCaption(), "Progress [0%]");
}

TEST_F(ProgressWndTest, CancelEndsTheCallersLoopAndEnablesTheOwner) {
  CProgressWnd progress(nullptr, "Transfer");
  ASSERT_TRUE(progress.GoModal("Progress"));
  progress.ShowCancelButton();
  progress.SetRange(0, 100, 1);
  ASSERT_FALSE(m_owner->IsEnabled());

  // The user's click arrives while the caller works.
  auto* cancel = wxWindow::FindWindowById(CProgressWnd::kCancelId, progress.GetWindow());
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->IsShown());
  cancel->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, CProgressWnd::kCancelId));

  int steps = 0;
  for (; steps < 100; ++steps) {
    progress.StepIt();
    progress.PeekAndPump(true);
    if (progress.Cancelled()) break;
  }
  EXPECT_LT(steps, 100);
  EXPECT_TRUE(progress.Cancelled());
  test::Pump();
  EXPECT_EQ(progress.GetWindow(), nullptr);  // closed by the posted close
  EXPECT_FALSE(progress.IsModal());
  EXPECT_TRUE(m_owner->IsEnabled());
  EXPECT_NE(LoadProgressPosition().x, -1);  // the position was saved
}

// The window manager's close of the window (Alt+F4 on it) is the user's
// Cancel: the work learns of it and stops, and every window stays disabled
// until it has. A window without Cancel just goes, as before.
TEST_F(ProgressWndTest, AClosedWindowIsACancel) {
  for (bool withoutCancel : {false, true}) {
    CProgressWnd progress;
    progress.SetWithoutCancel(withoutCancel);
    ASSERT_TRUE(progress.Create(nullptr, "Search"));
    ASSERT_TRUE(progress.GoModal("Progress"));
    ASSERT_FALSE(m_owner->IsEnabled());
    progress.GetWindow()->Close();
    EXPECT_EQ(progress.Cancelled(), !withoutCancel) << withoutCancel;
    if (!withoutCancel) {
      EXPECT_FALSE(progress.GetWindow()->IsShown());
      EXPECT_FALSE(m_owner->IsEnabled());  // until the work has stopped
    }
    test::Pump();
    EXPECT_EQ(progress.GetWindow(), nullptr) << withoutCancel;
    EXPECT_TRUE(m_owner->IsEnabled()) << withoutCancel;
  }
}

TEST_F(ProgressWndTest, CancelThenGoneBeforeTheCloseArrives) {
  // The caller stops at the cancel and its progress object ends before the
  // event loop runs the posted close; that close must find nothing to do.
  {
    CProgressWnd progress(nullptr, "Transfer");
    ASSERT_TRUE(progress.GoModal());
    progress.OnCancel();
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(progress.GetWindow()->IsShown());
  }
  test::Pump();
  EXPECT_TRUE(m_owner->IsEnabled());
}

// The window gone while the work goes on (another client destroyed it, or
// a cancel closed it before the work stopped): the work's pumps served
// nothing, and the program's queue waited until the work ended. They serve
// it still, keeping keys and clicks aside as a wait without a window does.
TEST_F(ProgressWndTest, AWindowGoneWhileTheWorkGoesOnLeavesTheQueueServed) {
  wxDialog sheet(m_owner, wxID_ANY, "Sheet");
  bool served = false;
  bool inputTaken = true;
  EXPECT_TRUE(test::InModalLoop(sheet, [&] {
    CProgressWnd progress(nullptr, "Transfer");
    ASSERT_TRUE(progress.GoModal());
    progress.DestroyWindow();
    ASSERT_EQ(progress.GetWindow(), nullptr);
    wxTheApp->CallAfter([&] {
      served = true;
      const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
      inputTaken = !loop || !loop->IsYielding() || loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
    });
    progress.PeekAndPump(false);
  }));
  EXPECT_TRUE(served);
  EXPECT_FALSE(inputTaken);
}

TEST_F(ProgressWndTest, EscapeCancelsOnlyWhenTheCallerAsks) {
  CProgressWnd progress(nullptr, "Search");
  ASSERT_TRUE(progress.GoModal("Progress"));
  auto pressEscape = [&] {
    auto* key = new wxKeyEvent(wxEVT_CHAR_HOOK);
    key->m_keyCode = WXK_ESCAPE;
    progress.GetWindow()->GetEventHandler()->QueueEvent(key);
  };
  pressEscape();
  progress.PeekAndPump(false);
  EXPECT_FALSE(progress.Cancelled());
  pressEscape();
  progress.PeekAndPump(true);
  EXPECT_TRUE(progress.Cancelled());
}

TEST_F(ProgressWndTest, StoredPositionIsUsedOnlyOnTheScreen) {
  WriteFailures failures;
  ASSERT_TRUE(SaveProgressPosition({120, 90}, failures));
  {
    CProgressWnd progress(nullptr, "Progress");
    test::Pump();
    EXPECT_EQ(progress.GetWindow()->GetPosition(), wxPoint(120, 90));
  }
  ASSERT_TRUE(SaveProgressPosition({-1, -1}, failures));
  CProgressWnd centred(m_owner, "Progress");
  test::Pump();
  const wxPoint owner = m_owner->GetRect().GetPosition() + m_owner->GetSize() / 2;
  const wxRect own = centred.GetWindow()->GetRect();
  EXPECT_NEAR(own.x + own.width / 2, owner.x, 30);
}

// The settings file cannot be written (a file stands where its folder
// would): closing the window tells the user once, in the words of every
// failed write, whether it closes at the end or after a cancel, which
// saves the corner twice.
TEST_F(ProgressWndTest, ACornerTheSettingsRefuseIsToldOnceWhenTheWindowCloses) {
  const std::string blocked = m_home.Path() + "/blocked";
  { std::ofstream(blocked) << "not a folder"; }
  setenv("QRV_CONFIG_HOME", (blocked + "/config").c_str(), 1);
  setenv("QRV_NONINTERACTIVE", "1", 1);
  const std::string told = "Could not write \"" + blocked + "/config/settings.ini\": Not a directory.\n";

  ::testing::internal::CaptureStderr();
  { CProgressWnd finished(nullptr, "Progress"); }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), told);

  ::testing::internal::CaptureStderr();
  {
    CProgressWnd cancelled(nullptr, "Transfer");
    cancelled.GoModal();
    cancelled.OnCancel();
    test::Pump();  // the posted close
    EXPECT_EQ(cancelled.GetWindow(), nullptr);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), told);
  unsetenv("QRV_NONINTERACTIVE");
}

TEST_F(ProgressWndTest, LayoutWithAndWithoutCancel) {
  CProgressWnd normal(nullptr, "Progress");
  EXPECT_EQ(normal.GetWindow()->GetClientSize().x, 370);
  auto* bar = wxWindow::FindWindowById(CProgressWnd::kBarId, normal.GetWindow());
  auto* cancel = wxWindow::FindWindowById(CProgressWnd::kCancelId, normal.GetWindow());
  EXPECT_EQ(bar->GetRect().GetRight() + 1, cancel->GetRect().x - 10);
  EXPECT_FALSE(cancel->IsShown());

  CProgressWnd plain;
  plain.SetWithoutCancel();
  ASSERT_TRUE(plain.Create(nullptr, "Progress"));
  EXPECT_EQ(plain.GetWindow()->GetClientSize().x, 410);
  plain.ShowCancelButton();
  EXPECT_FALSE(wxWindow::FindWindowById(CProgressWnd::kCancelId, plain.GetWindow())->IsShown());
  EXPECT_EQ(wxWindow::FindWindowById(CProgressWnd::kBarId, plain.GetWindow())->GetRect().GetRight(),
            399);
}

TEST_F(ProgressWndTest, DestructorEndsTheModalState) {
  {
    CProgressWnd progress(nullptr, "Progress");
    progress.GoModal();
    EXPECT_FALSE(m_owner->IsEnabled());
  }
  EXPECT_TRUE(m_owner->IsEnabled());
}

TEST_F(ProgressWndTest, AFinishedWindowIsGoneBeforeTheNextOperation) {
  wxWindow* first = nullptr;
  {
    CProgressWnd progress(nullptr, "First");
    progress.GoModal();
    first = progress.GetWindow();
  }
  // Gone without an idle turn: no top-level window of that address is left.
  for (wxWindow* window : wxTopLevelWindows) EXPECT_NE(window, first);
}

TEST_F(ProgressWndTest, AWindowOnItsWayOutOwnsNoProgressWindow) {
  // One operation's window was handed to wx for deletion (as a window
  // closing itself is); the next operation names it as its parent, as a
  // module does with the active window.
  auto* leaving = new wxFrame(m_owner, wxID_ANY, "Leaving");
  leaving->Show();
  leaving->Destroy();
  EXPECT_EQ(CProgressWnd::ChooseOwner(leaving), m_owner);
  EXPECT_EQ(CProgressWnd::ChooseOwner(nullptr), m_owner);
  EXPECT_EQ(CProgressWnd::ChooseOwner(m_owner), m_owner);

  CProgressWnd next(leaving, "Second");
  next.GoModal();
  next.SetRange(0, 4, 1);
  test::Pump();  // wx deletes the leaving window now; the progress window stays
  ASSERT_NE(next.GetWindow(), nullptr);
  EXPECT_EQ(next.GetWindow()->GetParent(), m_owner);
  next.StepIt();
  EXPECT_EQ(next.GetCaption(), "Second [25%]");
}

// The main window lost to another X client (XDestroyWindow), its close
// waiting for the work under a dialog to end: the work's progress window
// and its boxes are owned by that dialog. A window without an owner floats
// alone: the window manager may map it behind the dialog, where it waits
// unseen.
TEST_F(ProgressWndTest, WithTheMainWindowLostTheDialogInFrontOwnsTheWork) {
  GuardTopLevelWindows();
  const OnWindowLost keep(*m_owner, [] {});  // the program's own close waits for the work
  auto* work = new wxDialog(m_owner, wxID_ANY, "Work under way", wxPoint(80, 80), wxSize(300, 200));
  work->Show();
  test::Pump(100);
  const std::string id = xstack::CommandOutput("xdotool search --name '^Owner$' 2>/dev/null | head -1 | xargs -r printf '0x%x'");
  ASSERT_TRUE(xstack::IsWindowId(id)) << "xdotool found no window 'Owner'";
  xstack::CommandOutput("xdotool windowclose " + id + " 2>&1");
  for (int i = 0; i < 40 && !WindowLost(*m_owner); ++i) test::Pump(50);
  ASSERT_TRUE(WindowLost(*m_owner));

  EXPECT_EQ(BoxOwner(), work);
  EXPECT_EQ(OwnerFor(m_owner), work);
  EXPECT_EQ(CProgressWnd::ChooseOwner(m_owner), work);
  EXPECT_EQ(CProgressWnd::ChooseOwner(nullptr), work);
  {
    CProgressWnd progress(m_owner, "Transfer");
    progress.GoModal();
    ASSERT_NE(progress.GetWindow(), nullptr);
    EXPECT_EQ(progress.GetWindow()->GetParent(), work);
  }
  work->Destroy();
  test::Pump();
}

// The titles of the managed windows, bottom to top, as the window manager
// stacks them.
std::vector<std::string> StackedTitles() {
  std::vector<std::string> titles;
  for (const xstack::StackedWindow& w : xstack::StackedWindows()) titles.push_back(w.title);
  return titles;
}

// A message box that the work shows while its progress window is up (a
// device that does not answer during a search) must come above the progress
// window: hidden below it, the box waits unseen and the program looks hung.
// Needs a window manager to stack the windows: openbox, when installed.
TEST_F(ProgressWndTest, AMessageBoxDuringTheWorkShowsAboveTheProgressWindow) {
  if (xstack::CommandOutput("command -v openbox xprop").empty()) GTEST_SKIP() << "no openbox or xprop";
  const long manager = wxExecute("openbox", wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
  ASSERT_GT(manager, 0);
  const auto managed = [] {
    return xstack::WindowManagerRunning();
  };
  for (int i = 0; i < 50 && !managed(); ++i) test::Pump(100);
  if (!managed()) {
    ::kill(-static_cast<pid_t>(manager), SIGTERM);
    GTEST_SKIP() << "openbox did not take the display";
  }
  test::Pump(300);

  CProgressWnd progress(nullptr, "Processing...");
  ASSERT_TRUE(progress.GoModal("Progress"));
  progress.SetRange(0, 3, 1);
  progress.SetText("KQ-90 searching...");
  test::Pump(300);

  std::vector<std::string> stacked;
  wxGenericMessageDialog box(m_owner, "Cannot open the specified device", "KQ-90", wxOK | wxICON_EXCLAMATION);
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    stacked = StackedTitles();
    box.EndModal(wxID_OK);
  });
  look.StartOnce(1500);
  box.ShowModal();
  ::kill(-static_cast<pid_t>(manager), SIGTERM);
  test::Pump(200);

  const auto at = [&](const std::string& title) {
    for (std::size_t i = 0; i < stacked.size(); ++i)
      if (stacked[i] == title) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(at("KQ-90"), 0) << "no box among the managed windows";
  ASSERT_GE(at("Processing..."), 0) << "no progress window among the managed windows";
  EXPECT_GT(at("KQ-90"), at("Processing...")) << "the box is below the progress window";
}

}  // namespace
}  // namespace qrv
