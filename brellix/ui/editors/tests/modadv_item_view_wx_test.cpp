// The Read item view of a Modbus-advanced set on the screen: two lists by
// their ids, the enable header box writing the set; a picture.
#include "brellix/ui/editors/modadv_item_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/views/xlist.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx::editors;

// Puts the Read item view into a plain frame and follows a click on a column header down to the
// stored set. The set and its rows are added first and the set is selected, because the view is
// built from that selection. The frame owns the view, so destroying the frame ends both.
class ModAdvItemView : public EditorFixture {};

TEST_F(ModAdvItemView, ReadViewShowsBothTables) {
  qrv::test::EnsureWxApp();
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
  // Three bit rows against one word row, so that lists filled from the wrong table would show in
  // the row counts.
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(project->Parts().edits.AddModbusAdvanceItem(0, kReadBit));
  ASSERT_TRUE(project->Parts().edits.AddModbusAdvanceItem(0, kReadWord));
  project->Parts().selection = {-1, 0};
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Read", wxDefaultPosition, wxSize(900, 500));
  auto* view = new blxui::CFormCOMView(frame, 16, PartsFor<ModAdvItemList>(project->Parts()),
                                       project->Parts().selection.item, project->Services().clipboard, 1252);
  frame->Show();
  qrv::test::Pump(150);
  auto* bits = dynamic_cast<blxui::XList*>(view->FindWindow(1850));
  auto* words = dynamic_cast<blxui::XList*>(view->FindWindow(1851));
  ASSERT_NE(bits, nullptr);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(bits->GetNumberRows(), 3);
  EXPECT_EQ(words->GetNumberRows(), 1);
  EXPECT_EQ(words->GetColLabelValue(4), "Conversion Format");
  // A larger y is further down: the word list stands below the bit list.
  EXPECT_GT(words->GetPosition().y, bits->GetPosition().y);
  // Row -1 addresses the column labels, and column 2 is the one with the enable box.
  wxGridEvent header(bits->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, bits, -1, 2);
  bits->GetEventHandler()->ProcessEvent(header);
  qrv::test::Pump(50);
  // The flags are read from the set's first table, not from the grid, so the click has to have
  // reached the record.
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(project->Parts().records.ModbusAdvances().Get(0)->tables[0].Enabled[static_cast<std::size_t>(r)], 1);
  EXPECT_TRUE(project->IsModified());
  qrv::test::SaveScreenshot(frame, "brellix_modadv_read_view");
  frame->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest
