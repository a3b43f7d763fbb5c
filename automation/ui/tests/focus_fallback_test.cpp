// The test display has no window manager: a box the program raises takes
// the keyboard, and once it has gone the X server gives the keyboard to the
// root window, so the window the box came from lost it a moment later to
// nobody (a refused grid edit's editor opened again there ended with its
// edit). While scripts and walks run, the window that owns the box gets the
// keyboard back, as a window manager gives it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <chrono>
#include <vector>

#include "automation/ui/explore_x_input.h"
#include "automation/ui/focus_fallback.h"
#include "common/ui/tests/support/input_taken_wait.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;

constexpr unsigned long kShiftKey = 0xffe1;  // XK_Shift_L

// Waits up to a second for the window to be active or not.
bool BecomesActive(wxTopLevelWindow& window, bool active = true) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (window.IsActive() != active && std::chrono::steady_clock::now() < end) test::Pump(20);
  return window.IsActive() == active;
}

// A modal dialog owned by the frame, raised once it is up as the programs
// raise their boxes, and answered as soon as it has the keyboard: whether
// the frame has the keyboard again afterwards.
bool OwnerActiveAfterBox(wxFrame& owner) {
  wxDialog box(&owner, wxID_ANY, "Box", wxPoint(120, 120), wxSize(200, 100));
  box.CallAfter([&box] {
    box.Raise();
    BecomesActive(box);
    box.EndModal(wxID_OK);
  });
  box.ShowModal();
  test::Pump(100);
  return BecomesActive(owner);
}

// The test's windows go on every way out of it, a failed assertion's too:
// windows left up would take the keyboard of the tests after it.
struct WindowsGo {
  std::vector<wxWindow*> windows;
  ~WindowsGo() {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->Destroy();
    test::Pump(100);
  }
};

TEST(FocusFallback, TheOwnerOfABoxThatHadTheKeyboardGetsItBackOnceTheBoxHasGone) {
  test::EnsureWxApp();
  ASSERT_TRUE(qrv::explore::RealInputAvailable());
  wxFrame* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(300, 200));
  wxFrame* owner = new wxFrame(main, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
  wxFrame* other = new wxFrame(main, wxID_ANY, "Other", wxPoint(400, 60), wxSize(200, 100));
  wxDialog* orphan = new wxDialog(owner, wxID_ANY, "Orphan", wxPoint(140, 140), wxSize(200, 100));
  WindowsGo go{{main, owner, other, orphan}};
  wxTheApp->SetTopWindow(main);
  main->Show();
  owner->Show();
  qrv::explore::FocusForKeys(*owner);
  ASSERT_TRUE(BecomesActive(*owner));
  // A key of the user's first, as in a walk: the program's own raises of
  // its windows ask for the keyboard at the time of that key.
  qrv::explore::PressKey(kShiftKey);
  test::WaitForInputTaken();

  // Without the stand-in the display leaves the keyboard with no window.
  EXPECT_FALSE(OwnerActiveAfterBox(*owner));
  EXPECT_FALSE(main->IsActive());

  {
    const qrv::WindowManagerFocusStandIn standIn;
    qrv::explore::FocusForKeys(*owner);
    ASSERT_TRUE(BecomesActive(*owner));
    EXPECT_TRUE(OwnerActiveAfterBox(*owner));

    // A window hidden without the keyboard leaves it where it is.
    other->Show();
    test::Pump(100);
    other->Hide();
    test::Pump(100);
    EXPECT_TRUE(owner->IsActive());

    // An owner no longer up: the main window takes it. The windows raised
    // after a hand-on still get the keyboard.
    other->Show();
    qrv::explore::FocusForKeys(*other);
    ASSERT_TRUE(BecomesActive(*other));
    owner->Hide();
    orphan->Show();
    qrv::explore::FocusForKeys(*orphan);
    ASSERT_TRUE(BecomesActive(*orphan));
    orphan->Hide();
    EXPECT_TRUE(BecomesActive(*main));
    other->Hide();
    owner->Show();
  }

  // The stand-in gone, the display is left as it was.
  qrv::explore::FocusForKeys(*owner);
  ASSERT_TRUE(BecomesActive(*owner));
  EXPECT_FALSE(OwnerActiveAfterBox(*owner));
}

}  // namespace
