// The list window by the keyboard, with real keys: Shift+F10 and the Menu
// key ask for the menu at the selected row, Return does what a double click
// on it does; with no row selected Return is the grid's own again.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <vector>

#include "common/ui/grid_list_adapter.h"
#include "support/wx_test_app.h"

namespace qrv::grid {
namespace {

class ListKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_model.InsertColumn(0, "Group List Name", Align::Left, 160);
    for (int row = 0; row < 3; ++row) m_model.InsertItem(row, "Group List" + std::to_string(row + 1));
    m_frame = new wxFrame(nullptr, wxID_ANY, "List keys", wxPoint(20, 20), wxSize(400, 200));
    m_list = new ListAdapter(m_frame, wxID_ANY, m_model, 1252);
    m_list->onDoubleClick = [this](int row, int column) { m_opened.push_back({row, column}); };
    m_list->onContextMenu = [this](const wxPoint& screen) { m_menus.push_back(screen); };
    m_frame->Show();
    test::Pump(100);
  }
  void TearDown() override {
    m_frame->Destroy();
    test::Pump();
  }
  wxRect RowOnScreen(int row) const {
    const wxRect cell = m_list->CellToRect(row, 0);
    return wxRect(m_list->GetGridWindow()->ClientToScreen(m_list->CalcScrolledPosition(cell.GetPosition())),
                  cell.GetSize());
  }
  void Click(int row) {
    const wxRect cell = RowOnScreen(row);
    wxUIActionSimulator sim;
    sim.MouseMove(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2));
    test::Pump(50);
    sim.MouseClick();
    test::Pump(150);
  }
  void Press(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    test::Pump(150);
  }

  ListModel m_model;
  wxFrame* m_frame = nullptr;
  ListAdapter* m_list = nullptr;
  std::vector<std::pair<int, int>> m_opened;
  std::vector<wxPoint> m_menus;
};

TEST_F(ListKeys, TheMenuKeysAskForTheMenuAtTheSelectedRow) {
  Click(1);
  ASSERT_EQ(m_list->ShownSelection(), (std::vector<int>{1}));
  Press(WXK_F10, wxMOD_SHIFT);
  Press(WXK_MENU);
  ASSERT_EQ(m_menus.size(), 2u);
  for (const wxPoint& at : m_menus) EXPECT_TRUE(RowOnScreen(1).Contains(at)) << at.x << "," << at.y;
  EXPECT_TRUE(m_opened.empty());
}

TEST_F(ListKeys, ReturnOpensTheSelectedRowAsADoubleClickDoes) {
  Click(2);
  Press(WXK_RETURN);
  EXPECT_EQ(m_opened, (std::vector<std::pair<int, int>>{{2, 0}}));
  // Down moves the selection first: Return then opens the row it reached.
  Click(0);
  Press(WXK_DOWN);
  Press(WXK_RETURN);
  EXPECT_EQ(m_opened, (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}}));
  EXPECT_TRUE(m_menus.empty());
  test::SaveScreenshot(m_frame, "list_keys_row_opened");
}

}  // namespace
}  // namespace qrv::grid
