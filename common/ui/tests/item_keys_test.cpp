// Which keys ask for an item's menu and for what its double click does, and
// that they reach a window's own handlers only when nothing was opened.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "common/ui/item_keys.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

wxKeyEvent Key(int code, bool shift = false, bool control = false, bool alt = false) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = code;
  key.SetShiftDown(shift);
  key.SetControlDown(control);
  key.SetAltDown(alt);
  return key;
}

TEST(ItemKeys, TheMenuKeysAndReturnAskOfTheItemOtherKeysNothing) {
  struct Case {
    const char* name;
    wxKeyEvent key;
    ItemKeyRequest request;
  };
  const Case cases[] = {
      {"Menu", Key(WXK_MENU), ItemKeyRequest::Menu},
      {"Windows menu", Key(WXK_WINDOWS_MENU), ItemKeyRequest::Menu},
      {"Shift+F10", Key(WXK_F10, true), ItemKeyRequest::Menu},
      {"F10", Key(WXK_F10), ItemKeyRequest::None},
      {"Ctrl+Shift+F10", Key(WXK_F10, true, true), ItemKeyRequest::None},
      {"Shift+F9", Key(WXK_F9, true), ItemKeyRequest::None},
      {"Return", Key(WXK_RETURN), ItemKeyRequest::Activate},
      {"keypad Enter", Key(WXK_NUMPAD_ENTER), ItemKeyRequest::Activate},
      {"Alt+Return", Key(WXK_RETURN, false, false, true), ItemKeyRequest::None},
      {"Shift+Return", Key(WXK_RETURN, true), ItemKeyRequest::None},
      {"Space", Key(WXK_SPACE), ItemKeyRequest::None},
      {"Delete", Key(WXK_DELETE), ItemKeyRequest::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemKeyRequestOf(c.key), c.request) << c.name;
}

// The window's own handler hears a key only when the item's action did not
// take it; the toolkit's request by key without a point goes to the menu
// too, one with a point (the mouse's) to the window's own handler.
TEST(ItemKeys, AnActionThatActedTakesTheKeyAndTheToolkitsRequestByKey) {
  test::EnsureWxApp();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Item keys");
  wxPanel* panel = new wxPanel(frame);
  int own = 0, ownMenus = 0, menus = 0, activations = 0;
  bool acts = true;
  panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ++own; });
  panel->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++ownMenus; });
  BindItemKeys(*panel, {[&] { ++menus; return acts; }, [&] { ++activations; return acts; }});
  const auto send = [&](wxEvent&& event) {
    event.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(event);
  };
  send(Key(WXK_MENU));
  send(Key(WXK_F10, true));
  send(Key(WXK_RETURN));
  send(Key('A'));
  EXPECT_EQ(menus, 2);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(own, 1);
  send(wxContextMenuEvent(wxEVT_CONTEXT_MENU, panel->GetId(), wxDefaultPosition));
  send(wxContextMenuEvent(wxEVT_CONTEXT_MENU, panel->GetId(), wxPoint(10, 10)));
  EXPECT_EQ(menus, 3);
  EXPECT_EQ(ownMenus, 1);
  acts = false;  // nothing to open: the keys go on as they would
  send(Key(WXK_MENU));
  send(Key(WXK_RETURN));
  EXPECT_EQ(own, 3);
  frame->Destroy();
}

}  // namespace
}  // namespace qrv
