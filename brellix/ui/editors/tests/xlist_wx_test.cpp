// The list window's columns: a column takes the width its view gives it,
// and more where its header text needs more, so no title is cut; a hidden
// column (width 0) stays hidden.
#include "brellix/ui/views/xlist.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "support/wx_test_app.h"

namespace {

using namespace blx::views;

TEST(XListColumns, EachColumnShowsItsWholeHeaderText) {
  qrv::test::EnsureWxApp();
  struct Column {
    const char* text;
    int width;
    bool check;
  };
  // Titles and widths as the views give them; the last two with a header check box.
  const Column columns[] = {{"*", 30, false},
                            {"No.", 45, false},
                            {"Left-side module No.", 120, false},
                            {"Firmware version", 100, false},
                            {"Remain Size", 60, false},
                            {"Communication Status", 120, false},
                            {"Group List Name", 190, false},
                            {"Enable", 60, true},
                            {"Use", 20, true}};
  ListModel model;
  int c = 0;
  for (const Column& column : columns) {
    model.InsertColumn(c, column.text, Align::Centre, column.width);
    if (column.check) model.SetHeaderCheckbox(c, 1);
    ++c;
  }
  model.InsertColumn(c, "Hidden", Align::Left, 0);
  model.InsertItem(0, "1");
  auto* frame = new wxFrame(nullptr, wxID_ANY, "List", wxDefaultPosition, wxSize(1200, 200));
  auto* list = new blxui::XList(frame, 1175, model, 1252);
  frame->Show();
  qrv::test::Pump(100);
  const wxFont font = list->GetLabelFont();
  c = 0;
  for (const Column& column : columns) {
    SCOPED_TRACE(column.text);
    int text = 0;
    list->GetTextExtent(column.text, &text, nullptr, nullptr, nullptr, &font);
    // The title and its margins, and the check box with its gap before it.
    const int needed = text + 8 + (column.check ? 20 : 0);
    EXPECT_GE(list->GetColSize(c), needed);
    EXPECT_GE(list->GetColSize(c), column.width);
    ++c;
  }
  EXPECT_EQ(list->GetColSize(c), 0);
  // A narrow text keeps the view's width exactly.
  EXPECT_EQ(list->GetColSize(6), 190);

  // A width the view sets later is widened the same way.
  model.SetColumnWidth(2, 10);
  qrv::test::Pump();
  int text = 0;
  list->GetTextExtent("Left-side module No.", &text, nullptr, nullptr, nullptr, &font);
  EXPECT_GE(list->GetColSize(2), text + 8);
  qrv::test::SaveScreenshot(frame, "brellix_list_headers");
  frame->Destroy();
  qrv::test::Pump();
}

}  // namespace
