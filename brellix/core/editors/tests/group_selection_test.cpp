// The sequence's group pickers: rows, the header box, the drop-downs and
// what OK returns.
#include "brellix/core/editors/group_selection.h"

#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/tests/support/bound_sequence.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;

// Fixture for both pickers. Groups get ids counting from 1 in row order, so before any group is
// taken by the sequence, row n holds group n + 1.
class GroupSelection : public EditorFixture {
 protected:
  // Group list "Lines" of `groups` groups (ids 1.., names Group1..), and
  // sequence 0 bound to it and selected.
  void Bound(int groups) {
    NewProject(0);
    // A failed assertion in the helper returns only from the helper; this macro makes Bound return
    // too.
    ASSERT_NO_FATAL_FAILURE(BindSequenceToLines(project->Parts(), groups));
  }
  // Joins the cells of a row with "|". The tick column has no text, so rows of the first picker
  // start with the separator, as in "|1|Group1| ".
  std::string Row(blx::views::ListModel& list, int row) {
    std::string text;
    for (int c = 0; c < list.ColumnCount(); ++c) text += (c ? "|" : "") + list.GetItemText(row, c);
    return text;
  }
};

TEST_F(GroupSelection, UnboundSequenceCloses) {
  Bound(2);
  // A sequence finds its group list by name, and no list is called "Gone". Both pickers refuse to
  // open with the same message.
  project->Parts().records.SetSequenceGroupListName(0, "Gone");
  CDevGrpSelDlg pick(PartsFor<CDevGrpSelDlg>(project->Parts()));
  EXPECT_FALSE(pick.OnInitDialog());
  EXPECT_EQ(pick.CloseMessage(), "Device sequence error");
  CDevErrGrpSelDlg error(PartsFor<CDevErrGrpSelDlg>(project->Parts()));
  EXPECT_FALSE(error.OnInitDialog());
  EXPECT_EQ(error.CloseMessage(), "Device sequence error");
}

TEST_F(GroupSelection, RowsLeaveOutTheSequencesGroups) {
  Bound(4);
  // Group 2 joins sequence 0 with error group 0, which means none.
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 0));
  CDevGrpSelDlg dlg(PartsFor<CDevGrpSelDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  auto& list = dlg.List();
  ASSERT_EQ(list.ColumnCount(), 4);
  EXPECT_EQ(list.Column(0).text + "|" + list.Column(1).text + "|" + list.Column(2).text + "|" + list.Column(3).text,
            "All|Group ID|Group Name|Error Execut Group");
  EXPECT_EQ(list.Column(0).headerCheck, 0);
  // The last column takes the width left over by the others, here 142.
  EXPECT_EQ(list.Column(3).width, 480 - 16 - 2 - 320);
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(Row(list, 0), "|1|Group1| ");
  EXPECT_EQ(Row(list, 1), "|3|Group3| ");
  EXPECT_EQ(list.Cell(0, 0).check, 0);
  // The drop-down lists all groups, even Group2, which has no row: a group already in the sequence
  // can still serve as an error group. The blank first entry makes an entry's index equal to its
  // group id.
  EXPECT_EQ(list.Cell(1, 3).choices, (Strings{" ", "Group1", "Group2", "Group3", "Group4"}));
}

// With both groups already in the sequence there is nothing to pick; the dialog still opens, and
// OK returns two empty lists.
TEST_F(GroupSelection, FullSequenceShowsNoRows) {
  Bound(2);
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 1, 0));
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 0));
  CDevGrpSelDlg dlg(PartsFor<CDevGrpSelDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.List().GetItemCount(), 0);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_TRUE(dlg.m_groups.empty() && dlg.m_errorGroups.empty());
}

TEST_F(GroupSelection, OkReturnsTickedPairsInRowOrder) {
  Bound(4);
  CDevGrpSelDlg dlg(PartsFor<CDevGrpSelDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  auto& list = dlg.List();
  // Row 3 is ticked before row 1 on purpose: the result must follow the rows, 2 then 4, not the
  // clicks.
  list.ClickCheckbox(3, 0);
  list.ClickCheckbox(1, 0);
  list.ChooseComboItem(1, 3, 4);  // Group4
  list.ChooseComboItem(3, 3, 4);  // its own error group
  // This choice is left out of the first result but not lost. Once the header box ticks row 2, it
  // appears as error group 1 for group 3.
  list.ChooseComboItem(2, 3, 1);  // not ticked
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_groups, (std::vector<std::uint16_t>{2, 4}));
  EXPECT_EQ(dlg.m_errorGroups, (std::vector<std::uint16_t>{4, 4}));
  // The header box ticks every row; " " is no error group.
  list.ClickCheckbox(-1, 0);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_groups, (std::vector<std::uint16_t>{1, 2, 3, 4}));
  EXPECT_EQ(dlg.m_errorGroups, (std::vector<std::uint16_t>{0, 4, 1, 4}));
  // A second click on the header box clears every tick, so OK returns no groups, although the
  // error group choices were made.
  list.ClickCheckbox(-1, 0);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_TRUE(dlg.m_groups.empty());
}

TEST_F(GroupSelection, ErrorGroupPick) {
  Bound(3);
  struct Case {
    std::uint16_t preset;
    std::vector<int> selectedAtStart;
    int choose;  // row selected before OK, -1 none
    std::uint16_t result;
  };
  // Preset 2 starts on row 1, while 0 and the unknown id 9 start with no row selected. The fourth
  // case shows that OK without a selection returns 0 and does not fall back on the preset.
  const Case cases[] = {{0, {}, -1, 0}, {2, {1}, 1, 2}, {3, {2}, 0, 1}, {2, {1}, -1, 0}, {9, {}, 2, 3}};
  for (const Case& c : cases) {
    CDevErrGrpSelDlg dlg(PartsFor<CDevErrGrpSelDlg>(project->Parts()));
    dlg.m_nErrorGroupId = c.preset;
    ASSERT_TRUE(dlg.OnInitDialog());
    auto& list = dlg.List();
    EXPECT_EQ(list.Column(0).text + "|" + list.Column(1).text, "Group ID|Group Name");
    EXPECT_EQ(list.Column(1).width, 300 - 16 - 2 - 70);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Row(list, 2), "3|Group3");
    EXPECT_EQ(list.SelectedRows(), c.selectedAtStart);
    // Drops the row selected by the preset, so that only the row chosen by the case counts.
    list.ClearSelection();
    if (c.choose >= 0) list.SetSelected(c.choose, true);
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.m_nErrorGroupId, c.result);
    // The row is returned next to the id, with -1 for none.
    EXPECT_EQ(dlg.m_nChosenRow, c.choose);
  }
}

}  // namespace
}  // namespace blxtest
