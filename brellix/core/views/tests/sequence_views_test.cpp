// The sequence list and the sequence's group entries.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "brellix/core/tests/support/bound_sequence.h"
#include "support/view_fixture.h"

namespace blxtest {
namespace {

using namespace blx::views;
using blx::shell::kNodeSequence;
using blx::shell::kNodeSequences;
using Strings = std::vector<std::string>;

class SequenceViews : public ViewFixture {
 protected:
  blx::Device& Seq(int i) { return *project->Parts().records.Sequences().Get(i); }
  // Adds a record with nothing but a name, so fields that a test does not set keep the defaults of
  // the record.
  void AddRawSequence(const std::string& name) {
    auto d = std::make_unique<blx::Device>();
    blx::SetFieldText(d->Name, name);
    project->Parts().records.Sequences().Add(std::move(d));
  }
  // A group list "Lines" of `groups` groups (ids 1..) and sequence 0 bound to it.
  void Bound(int groups) {
    NewProject(0);
    // A fatal failure inside the helper would end only the helper; the macro makes it end Bound()
    // too, before a test uses a half-built list.
    ASSERT_NO_FATAL_FAILURE(BindSequenceToLines(project->Parts(), groups));
  }
};

TEST_F(SequenceViews, ListColumnsAndRowsPerSeries) {
  struct Case {
    int series;
    Strings headers;
    std::string row;
  } cases[] = {
      {0, {"*", "No.", "Sequence List Name", "Group List Name", "Left-side module No.", "BLX COM Port"}, "1|Pumps|Lines|4|1"},
      {1, {"*", "No.", "Sequence List Name", "Group List Name", "Rack", "Slot", "BLX COM Port"}, "1|Pumps|Lines|2|3|1"},
      {2, {"*", "No.", "Sequence List Name", "Group List Name", "Slot", "BLX COM Port"}, "1|Pumps|Lines|3|1"},
  };
  for (const Case& c : cases) {
    NewProject(c.series);
    AddRawSequence("Pumps");
    blx::SetFieldText(Seq(0).GroupListName, "Lines");
    // Series 0 shows the stored slot 4, while series 1 and 2 show 3. In this list series 2 counts
    // one lower as well, unlike in the group and module lists.
    Seq(0).Rack = 2, Seq(0).Slot = 4, Seq(0).Port = 1;
    AddRawSequence("Empty");
    Open(kNodeSequences);
    EXPECT_EQ(Headers(), c.headers) << c.series;
    EXPECT_EQ(RowText(0), c.row) << c.series;
    // A sequence without a binding or a place shows blanks, not zeros.
    EXPECT_EQ(view->List().GetItemText(1, 3), "");
    EXPECT_EQ(view->List().GetItemText(1, 4), "");
  }
}

TEST_F(SequenceViews, ListDeleteRemovesEverySelectedWithoutAsking) {
  NewProject(0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(project->Parts().edits.AddSequence());
  Open(kNodeSequences);
  // Sequences cannot be copied, unlike group lists.
  EXPECT_FALSE(view->Handles(kCmdCopy));
  Select({1, 3});
  // Nothing is bound to a sequence by name, so no row is refused: Sequence1 and Sequence3 stay.
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(view->List().GetItemCount(), 2);
  EXPECT_EQ(view->List().GetItemText(1, 2), "Sequence3");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SequenceViews, ListEditWritesBindingPortAndName) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  Open(kNodeSequences);
  ModParamData answer;
  // "Belts" names no group list in this project. The binding is only a name and is stored without
  // a check that the list exists.
  answer.leftSideNo = 3, answer.comPort = 2, answer.name = "Sequence2", answer.groupListName = "Belts";
  dialogs.modParam.push_back(answer);
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(dialogs.modParamShown[0].mode, kModParamSequence);
  EXPECT_EQ(dialogs.modParamShown[0].index, 0);
  // The taken name is the document's to report; the rest is written.
  EXPECT_EQ(Messages(), Strings{"message 5"});
  EXPECT_EQ(RowText(0), "1|Sequence1|Belts|3|2");
  EXPECT_TRUE(project->IsModified());
}

TEST_F(SequenceViews, EntryRowsWithRedErrorGroupsAndRedHeaders) {
  Bound(12);
  // An error group of 0 means none; its id and name cells stay blank and black, as row 0 shows.
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 1, 0));
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 12));
  Open(kNodeSequence, 800);
  EXPECT_EQ(Headers(), (Strings{"*", "Group ID", "Group Name", "Error Group ID", "Group Name"}));
  // The last column takes what the other four leave: 800 - 16 - 2 - 400 = 382.
  EXPECT_EQ(Widths(), (std::vector<int>{35, 65, 150, 150, 800 - 16 - 2 - 400}));
  EXPECT_EQ(view->List().Column(3).headerColour, 0x0000FFu);
  EXPECT_EQ(view->List().Column(4).headerColour, 0x0000FFu);
  EXPECT_EQ(view->List().Column(2).headerColour, 0x000000u);
  EXPECT_EQ(RowText(0), "1|Group1||");
  EXPECT_EQ(RowText(1), "2|Group2|12|Group12");
  EXPECT_EQ(view->List().Cell(1, 3).textColour, 0x0000FFu);
  EXPECT_EQ(view->List().Cell(1, 4).textColour, 0x0000FFu);
  EXPECT_EQ(view->List().Cell(1, 4).backColour, 0xFFFFFFu);
  EXPECT_EQ(view->List().Cell(0, 3).textColour, 0x000000u);
}

TEST_F(SequenceViews, AddMenuOnlyWhileGroupsAreLeft) {
  Bound(2);
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 1, 0));
  Open(kNodeSequence);
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kTree);
  EXPECT_EQ(view->ContextMenu().command, 10108);
  // Both groups of the list are now in the sequence, so there is nothing left to add.
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 0));
  view->Refill();
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
  // Bound to a group list that does not exist: ids without names, no add.
  project->Parts().records.SetSequenceGroupListName(0, "Gone");
  view->Refill();
  EXPECT_EQ(RowText(0), "1|||");
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
}

TEST_F(SequenceViews, AddTakesTheChosenGroupsAndCancelAddsNothing) {
  Bound(3);
  Open(kNodeSequence);
  // With no answer queued the selection dialog counts as cancelled.
  view->OnCommand(10108);
  EXPECT_EQ(view->List().GetItemCount(), 0);
  // Two parallel lists, not pairs: the groups are 3 and 1, their error groups 2 and 0. Group 3
  // therefore gets error group 2, and group 1 gets none.
  dialogs.devGrpSel.push_back({{3, 1}, {2, 0}});
  view->OnCommand(10108);
  EXPECT_EQ(RowText(0), "3|Group3|2|Group2");
  EXPECT_EQ(RowText(1), "1|Group1||");
}

TEST_F(SequenceViews, MoveTopAndErrorGroupEdit) {
  Bound(5);
  for (int id = 1; id <= 5; ++id)
    ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, static_cast<std::uint16_t>(id), 0));
  Open(kNodeSequence);
  Select({3});
  // Tells the view that row 3 was selected, as the list control would, before the state of the
  // move command is checked.
  view->OnItemChanged(3, true);
  EXPECT_TRUE(view->IsEnabled(kCmdMoveTop, false));
  view->OnCommand(kCmdMoveTop);
  EXPECT_EQ(RowText(0), "4|Group4||");
  // The selection follows the moved entry from row 3 to row 0, so the double-click below edits
  // group 4 and not the entry that used to be first.
  EXPECT_EQ(view->List().SelectedRows(), std::vector<int>{0});
  // The answer is a group id, not a row: 5 replaces the 0 that stood for no error group.
  dialogs.devErrGrpSel.push_back(5);
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(dialogs.log.back(), "deverrgrpsel 0");
  EXPECT_EQ(RowText(0), "4|Group4|5|Group5");
}

}  // namespace
}  // namespace blxtest
