// The list window's drop-down cells: a user moves from one open drop-down to
// the next (the first is closed with the editor it was opened with), and a
// drop-down opened again shows the choices its cell has now. A column of
// labels fits its longest label. Escape in an open cell editor inside a
// dialog ends the edit, not the dialog.
#include "common/ui/grid_list_adapter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>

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

// A list in a dialog, as Brellix's editors hold theirs: Escape in an open
// cell editor (typed text or drop-down) ends that edit with the cell as it
// was, and the dialog stays; with no editor open, Escape is the dialog's
// Cancel. Real keys: the dialog had taken the first Escape for Cancel.
TEST(ListEscape, EscapeInAnOpenCellEditorEndsTheEditNotTheDialog) {
  test::EnsureWxApp();
  for (const bool dropDown : {false, true}) {
    SCOPED_TRACE(dropDown ? "drop-down" : "typed text");
    ListModel model;
    model.InsertColumn(0, "Object Name", Align::Left, 160);
    model.InsertItem(0, "AI-1");
    if (dropDown) model.SetComboBox(0, 0, {"AI-1", "AI-2"});
    else model.SetEdit(0, 0);
    int edits = 0;
    model.onEditEnd = [&edits](int, int, const std::string&) { return ++edits, true; };
    model.onComboSelection = [&edits](int, int, const std::string&) { ++edits; };
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "List in a dialog", wxPoint(20, 20), wxSize(360, 200));
    auto* list = new ListAdapter(dialog, wxID_ANY, model, 1252);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list, 1, wxEXPAND);
    top->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    dialog->SetSizer(top);
    dialog->Layout();
    int pressed = 0;
    dialog->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& e) {
      pressed = e.GetId();
      e.Skip();
    });
    dialog->Show();
    test::Pump(100);
    ASSERT_TRUE(list->OpenCellEditor(0, 0));
    wxControl* editor = list->CellEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    test::Pump(50);
    wxUIActionSimulator sim;
    if (!dropDown) {
      static_cast<wxTextCtrl*>(editor)->SelectAll();
      sim.Text("AV-9");
      test::Pump(100);
    }
    sim.Char(WXK_ESCAPE);
    test::Pump(300);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(list->IsCellEditControlShown());
    EXPECT_EQ(list->GetCellValue(0, 0), "AI-1");
    EXPECT_EQ(model.GetItemText(0, 0), "AI-1");
    EXPECT_EQ(edits, 0);
    list->SetFocus();
    test::Pump(50);
    sim.Char(WXK_ESCAPE);
    test::Pump(300);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(pressed, wxID_CANCEL);
    dialog->Destroy();
    test::Pump();
  }
}

// A column of labels is drawn as wide as its longest label, so no label is
// cut; the column that takes the rest of the width gives the room back, so
// the columns together stay as wide as the view made them. Without the
// fit, the label column keeps its width and shows every label whole only
// where it fits.
TEST(ListColumnFit, ALabelColumnFitsItsLongestLabelAndTheRestColumnGivesWay) {
  test::EnsureWxApp();
  const char* const labels[] = {"Slave ID", "Format (Data Length, Parity, Stop Bits)",
                                "Communication Timeout (1-65535 ms)", "Communication Retry Times (0-255)"};
  struct Case {
    const char* name;
    bool fit;
  };
  for (const Case& c : {Case{"fitted", true}, Case{"as given", false}}) {
    SCOPED_TRACE(c.name);
    ListModel model;
    model.InsertColumn(0, "*", Align::Centre, 30);
    model.InsertColumn(1, "Communication Parmeters", Align::Centre, 100);
    model.InsertColumn(2, "COM1", Align::Centre, 300);
    if (c.fit) {
      model.SetColumnFit(1, true, false);
      model.SetColumnFit(2, false, true);
    }
    for (int r = 0; r < 4; ++r) {
      model.InsertItem(r, "");
      model.SetItemText(r, 1, labels[r]);
      model.SetItemText(r, 2, "9600");
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "List", wxPoint(20, 20), wxSize(500, 200));
    auto* list = new ListAdapter(frame, wxID_ANY, model, 1252);
    frame->Show();
    test::Pump(50);
    int longest = 0;
    const wxFont font = list->GetDefaultCellFont();
    for (const char* label : labels) {
      int width = 0;
      list->GetTextExtent(label, &width, nullptr, nullptr, nullptr, &font);
      longest = std::max(longest, width);
    }
    ASSERT_GT(longest, 100);
    if (c.fit) {
      EXPECT_GE(list->GetColSize(1), longest + 8);
      EXPECT_EQ(list->GetColSize(1) + list->GetColSize(2), 400);
      test::SaveScreenshot(frame, "list_label_column_fitted");
    } else {
      EXPECT_LT(list->GetColSize(1), longest);
      EXPECT_EQ(list->GetColSize(2), 300);
    }
    frame->Destroy();
    test::Pump();
  }
}

}  // namespace
}  // namespace qrv::grid
