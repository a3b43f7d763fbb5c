// A context menu opens only on a window that stays: a right click that
// lands on a window whose top-level window was closed meanwhile (waiting for
// its deletion at the next idle time, still shown as the last window up)
// opens none, where the menu's loop would have run on with the window
// deleted under it. The same for a window inside a dialog of such a window
// and for a window being deleted; a window that stays opens its menu.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <chrono>
#include <thread>

#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_x_input.h"
#include "common/ui/popup_menu.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// A frame whose panel opens a context menu on a right click, as the
// programs' windows do; a menu that comes up is seen and left with Escape.
struct MenuWindow {
  MenuWindow() {
    frame = new wxFrame(nullptr, wxID_ANY, "Context menu", wxPoint(60, 60), wxSize(360, 240));
    panel = new wxPanel(frame);
    panel->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) {
      ++clicks;
      wxMenu menu;
      menu.Append(401, "Configure");
      opened = PopupContextMenu(*panel, menu);
    });
    watch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (!explore::PopupMenuUp()) return;
      menuSeen = true;
      explore::PressKey(explore::xkey::kEscape);
    });
    watch.Start(100);
    frame->Show();
    test::Pump(300);
  }
  ~MenuWindow() { watch.Stop(); }

  // A real right click on the panel, landed in the toolkit's queue: the
  // toolkit takes it at the next events.
  void RightClickWaiting() {
    ASSERT_TRUE(explore::ClickAt(*panel, wxPoint(100, 80), 3));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!explore::InputPending() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  wxFrame* frame;
  wxPanel* panel;
  wxTimer watch;
  int clicks = 0;
  bool opened = false;
  bool menuSeen = false;
};

TEST(PopupMenu, ARightClickOnAWindowClosedMeanwhileOpensNoMenuAndOneOnAWindowThatStaysDoes) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "staying");
    MenuWindow w;
    w.RightClickWaiting();
    if (closed) w.frame->Destroy();
    test::Pump(1000);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.menuSeen, !closed);
    EXPECT_FALSE(explore::PopupMenuUp());
    if (!closed) {
      w.frame->Destroy();
      test::Pump(100);
    }
  }
}

TEST(PopupMenu, AWindowIsOnItsWayOutWhileItOrAWindowItLiesInGoes) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    bool frameClosed;
    bool inDialog;
  };
  const Case cases[] = {
      {"a panel of a shown frame", false, false},
      {"a panel of a dialog of a shown frame", false, true},
      {"a panel of a closed frame", true, false},
      {"a panel of a dialog of a closed frame", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    wxWindow* top = frame;
    if (c.inDialog) {
      top = new wxDialog(frame, wxID_ANY, "Tool", wxPoint(90, 90), wxSize(200, 120));
      top->Show();
    }
    auto* panel = new wxPanel(top);
    test::Pump(100);
    if (c.frameClosed) frame->Destroy();
    EXPECT_EQ(WindowOnItsWayOut(*panel), c.frameClosed);
    wxMenu menu;
    menu.Append(402, "Copy");
    if (c.frameClosed) {
      EXPECT_EQ(ContextMenuChoice(*panel, menu), wxID_NONE);
    }
    if (!c.frameClosed) frame->Destroy();
    test::Pump(100);
  }
  // A window in its own deletion (its destroy event, as its children go).
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
  auto* panel = new wxPanel(frame);
  bool goingSeen = false;
  panel->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == panel) goingSeen = WindowOnItsWayOut(*panel);
  });
  panel->Destroy();
  EXPECT_TRUE(goingSeen);
  frame->Destroy();
  test::Pump(100);
}

}  // namespace
}  // namespace qrv
