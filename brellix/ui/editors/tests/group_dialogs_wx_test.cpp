// "Group Select" and "Error Group Select" on the screen: the header box
// ticks every row, a row's drop-down names its error group; a picture of
// each.
#include "brellix/ui/editors/group_dialogs.h"

#include <gtest/gtest.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/views/xlist.h"
#include "support/editor_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx::editors;

// Opens the two group pickers over a project whose sequence is bound to a list of groups, and
// checks what OK leaves in the editor's members. Bound builds the records, OnInitDialog reads them
// into the editor, and the window is built over the editor last. Both tests start from the same
// three groups, but the first has already given one of them to the sequence.
class GroupDialogs : public EditorFixture {
 protected:
  void Bound(int groups) {
    NewProject(1);
    ASSERT_TRUE(project->Parts().edits.AddGroupList());
    ASSERT_TRUE(project->Parts().records.GroupLists().Rename(0, "Lines"));
    for (int g = 0; g < groups; ++g) ASSERT_TRUE(project->Parts().edits.AddGroup(0));
    ASSERT_TRUE(project->Parts().edits.AddSequence());
    // The sequence finds its list by name, so this has to be the name given by Rename above.
    project->Parts().records.SetSequenceGroupListName(0, "Lines");
    project->Parts().selection = {-1, 0};
  }
};

TEST_F(GroupDialogs, GroupSelectTicksAllFromTheHeader) {
  qrv::test::EnsureWxApp();
  Bound(3);
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 0));
  CDevGrpSelDlg editor(PartsFor<CDevGrpSelDlg>(project->Parts()));
  ASSERT_TRUE(editor.OnInitDialog());
  auto* dlg = new blxui::CDevGrpSelDialog(nullptr, editor, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Group");
  auto* list = dynamic_cast<blxui::XList*>(dlg->FindWindow(1780));
  ASSERT_NE(list, nullptr);
  // Group 2 is already in the sequence, so of the three groups just 1 and 3 are left: row 0 is
  // group 1 and row 1 is group 3.
  EXPECT_EQ(list->GetNumberRows(), 2);
  EXPECT_EQ(list->GetColLabelValue(0), "All");
  // A click on the header's box, then a choice in row 1's drop-down.
  wxGridEvent header(list->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, list, -1, 0);
  // Row -1 with column 0 addresses the label above the first column, not a cell.
  list->GetEventHandler()->ProcessEvent(header);
  qrv::test::Pump(50);
  ASSERT_TRUE(list->OpenCellEditor(1, 3));
  // The cell's editor has to be open before an entry is chosen, and closing it puts the choice
  // into the cell.
  editor.List().ChooseComboItem(1, 3, 1);
  list->DisableCellEditControl();
  qrv::test::Pump(50);
  EXPECT_EQ(list->GetCellValue(1, 3), "Group1");
  qrv::test::SaveScreenshot(dlg, "brellix_group_select");
  dlg->PressOk();
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(editor.m_groups, (std::vector<std::uint16_t>{1, 3}));
  // The two vectors run in parallel: group 1 keeps error group 0, and group 3 has the error group
  // 1 chosen in its row.
  EXPECT_EQ(editor.m_errorGroups, (std::vector<std::uint16_t>{0, 1}));
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(GroupDialogs, ErrorGroupSelectShowsThePreset) {
  qrv::test::EnsureWxApp();
  Bound(3);
  CDevErrGrpSelDlg editor(PartsFor<CDevErrGrpSelDlg>(project->Parts()));
  editor.m_nErrorGroupId = 3;
  ASSERT_TRUE(editor.OnInitDialog());
  auto* dlg = new blxui::CDevErrGrpSelDialog(nullptr, editor, 1252);
  dlg->Show();
  qrv::test::Pump(100);
  auto* list = dynamic_cast<blxui::XList*>(dlg->FindWindow(1780));
  ASSERT_NE(list, nullptr);
  // Rows start at 0 and group numbers at 1, so the preset 3 selects row 2, and row 0 chosen below
  // gives 1.
  EXPECT_EQ(list->ShownSelection(), std::vector<int>{2});
  EXPECT_EQ(list->GetCellValue(0, 0), "1");
  qrv::test::SaveScreenshot(dlg, "brellix_error_group_select");
  list->SelectShownRows({0});
  qrv::test::Pump(50);
  dlg->PressOk();
  EXPECT_EQ(editor.m_nErrorGroupId, 1);
  dlg->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest
