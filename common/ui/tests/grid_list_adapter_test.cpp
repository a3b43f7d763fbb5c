// The list window's drop-down cells: a user moves from one open drop-down to
// the next (the first is closed with the editor it was opened with), and a
// drop-down opened again shows the choices its cell has now.
#include "common/ui/grid_list_adapter.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "support/wx_test_app.h"

namespace qrv::grid {
namespace {

class ListDropDowns : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_model.InsertColumn(0, "Communication Parameters", Align::Centre, 160);
    m_model.InsertColumn(1, "COM1", Align::Centre, 110);
    m_model.InsertColumn(2, "COM2", Align::Centre, 110);
    m_model.InsertItem(0, "Protocol");
    for (int column : {1, 2}) {
      m_model.SetItemText(0, column, "MODBUS");
      m_model.SetComboBox(0, column, {"MODBUS", "UD Link"});
    }
    m_frame = new wxFrame(nullptr, wxID_ANY, "List", wxPoint(20, 20), wxSize(500, 160));
    m_list = new ListAdapter(m_frame, wxID_ANY, m_model, 1252);
    m_frame->Show();
    test::Pump(100);
  }
  void TearDown() override {
    m_frame->Destroy();
    test::Pump();
  }
  // A left click in the middle of the cell, as the user gives it.
  void Click(int row, int column) {
    const wxRect cell = m_list->CellToRect(row, column);
    const wxPoint at = m_list->GetGridWindow()->ClientToScreen(
        m_list->CalcScrolledPosition(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2)));
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    test::Pump(50);
    sim.MouseClick();
    test::Pump(150);
  }

  ListModel m_model;
  wxFrame* m_frame = nullptr;
  ListAdapter* m_list = nullptr;
};

TEST_F(ListDropDowns, ClickingFromOneOpenDropDownToTheNextMovesTheEditor) {
  Click(0, 1);
  ASSERT_TRUE(m_list->IsCellEditControlShown());
  EXPECT_EQ(m_list->GetGridCursorCol(), 1);
  Click(0, 2);
  ASSERT_TRUE(m_list->IsCellEditControlShown());
  EXPECT_EQ(m_list->GetGridCursorCol(), 2);
  // And back, the way it came; the cells keep the model's texts.
  Click(0, 1);
  EXPECT_EQ(m_list->GetGridCursorCol(), 1);
  EXPECT_EQ(m_list->GetCellValue(0, 1), "MODBUS");
  EXPECT_EQ(m_list->GetCellValue(0, 2), "MODBUS");
  test::SaveScreenshot(m_frame, "list_drop_down_open");
}

TEST_F(ListDropDowns, ADropDownOpenedAgainShowsItsCellsNewChoices) {
  ASSERT_TRUE(m_list->OpenCellEditor(0, 1));
  m_list->DisableCellEditControl();
  test::Pump(50);
  m_model.SetComboBox(0, 1, {"MODBUS", "UD Link", "BACnet"});
  test::Pump(50);
  ASSERT_TRUE(m_list->OpenCellEditor(0, 1));
  auto* box = dynamic_cast<wxComboBox*>(m_list->CellEditor());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetCount(), 3u);
  EXPECT_EQ(box->GetString(2), "BACnet");
  m_list->DisableCellEditControl();
  test::Pump(50);
}

}  // namespace
}  // namespace qrv::grid
