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

#include "automation/ui/explore_x_input.h"
#include "automation/ui/focus_fallback.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;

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

TEST(FocusFallback, TheOwnerOfABoxThatHadTheKeyboardGetsItBackOnceTheBoxHasGone) {
  test::EnsureWxApp();
  ASSERT_TRUE(qrv::explore::RealInputAvailable());
  wxFrame* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(300, 200));
  wxFrame* owner = new wxFrame(main, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
  wxTheApp->SetTopWindow(main);
  main->Show();
  owner->Show();
  qrv::explore::FocusForKeys(*owner);
  ASSERT_TRUE(BecomesActive(*owner));

  // Without the stand-in the display leaves the keyboard with no window.
  EXPECT_FALSE(OwnerActiveAfterBox(*owner));
  EXPECT_FALSE(main->IsActive());

  qrv::StandInForWindowManagerFocus();
  qrv::explore::FocusForKeys(*owner);
  ASSERT_TRUE(BecomesActive(*owner));
  EXPECT_TRUE(OwnerActiveAfterBox(*owner));

  // A window hidden without the keyboard leaves it where it is.
  wxFrame* other = new wxFrame(main, wxID_ANY, "Other", wxPoint(400, 60), wxSize(200, 100));
  other->Show();
  test::Pump(100);
  other->Hide();
  test::Pump(100);
  EXPECT_TRUE(owner->IsActive());

  // An owner no longer up: the main window takes it.
  other->Show();
  qrv::explore::FocusForKeys(*other);
  ASSERT_TRUE(BecomesActive(*other));
  owner->Hide();
  wxDialog* orphan = new wxDialog(owner, wxID_ANY, "Orphan", wxPoint(140, 140), wxSize(200, 100));
  orphan->Show();
  qrv::explore::FocusForKeys(*orphan);
  ASSERT_TRUE(BecomesActive(*orphan));
  orphan->Hide();
  EXPECT_TRUE(BecomesActive(*main));

  orphan->Destroy();
  other->Destroy();
  owner->Destroy();
  main->Destroy();
  test::Pump(100);
}

}  // namespace
