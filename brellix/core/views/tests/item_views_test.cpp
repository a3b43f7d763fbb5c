// The group-list, group and Modbus-advanced list views: columns and rows per
// series, the delete refusals, the edits and the context menu's limits.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "support/view_fixture.h"

namespace blxtest {
namespace {

using namespace blx::views;
using blx::shell::kNodeGroupList;
using blx::shell::kNodeGroupLists;
using blx::shell::kNodeModAdvSets;
using Strings = std::vector<std::string>;

class ItemViews : public ViewFixture {
 protected:
  // A group list of 1234 bytes: 7 empty groups of 42 bytes and 47 commands of 20.
  void Fill1234(int gl) {
    // The sum is 7 * 42 + 47 * 20 = 294 + 940 = 1234. A failed ASSERT here returns from this
    // helper only; the calling test goes on.
    for (int g = 0; g < 7; ++g) ASSERT_TRUE(project->Parts().edits.AddGroup(gl));
    for (int c = 0; c < 47; ++c) ASSERT_TRUE(project->Parts().edits.AddCommand(gl, 0));
  }
  // Uses EXPECT because ASSERT macros need a function that returns void. The binding is stored as
  // a name, so the caller must pass the exact name of the group list.
  int AddSequenceBoundTo(const std::string& groupList) {
    EXPECT_TRUE(project->Parts().edits.AddSequence());
    const int seq = project->Parts().records.Sequences().Count() - 1;
    project->Parts().records.SetSequenceGroupListName(seq, groupList);
    return seq;
  }
};

// The series decides how a module's place is shown: one module number for 0, rack and slot for 1,
// slot alone for 2. The remaining columns keep their order, though the size column has its own
// width in series 0.
TEST_F(ItemViews, GroupListColumnsPerSeries) {
  struct Case {
    int series;
    Strings headers;
    std::vector<int> widths;
  } cases[] = {
      {0, {"*", "No.", "Group List Name", "Left-side module No.", "Remain Size"}, {30, 45, 190, 120, 60}},
      {1, {"*", "No.", "Group List Name", "Rack", "Slot", "Remain Size"}, {30, 45, 190, 60, 60, 150}},
      {2, {"*", "No.", "Group List Name", "Slot", "Remain Size"}, {30, 45, 190, 60, 150}},
  };
  for (const Case& c : cases) {
    NewProject(c.series);
    Open(kNodeGroupLists);
    EXPECT_EQ(Headers(), c.headers) << c.series;
    EXPECT_EQ(Widths(), c.widths) << c.series;
    EXPECT_EQ(view->List().EmptyMessage(), " ");
  }
}

TEST_F(ItemViews, CatalogueTextReplacesTheDefaultHeader) {
  // Entry 45 takes the place of the built-in "Group List Name". It is set before the view opens,
  // since the headers are checked without a refill.
  notifier.uiTexts[45] = "Liste";
  NewProject(0);
  Open(kNodeGroupLists);
  EXPECT_EQ(Headers()[2], "Liste");
}

// Only series 0 puts spaces around the slash in the size text. The second list has no place and no
// groups, so its cells stay blank instead of showing zeros.
TEST_F(ItemViews, GroupListRowsPerSeries) {
  struct Case {
    int series;
    std::string row0, row1;
  } cases[] = {
      {0, "1|Group List1|3|1234 / 30720 Bytes", "2|Group List2||"},
      {1, "1|Group List1|2|2|1234/30720 Bytes", "2|Group List2|||"},
      {2, "1|Group List1|3|1234/30720 Bytes", "2|Group List2||"},
  };
  for (const Case& c : cases) {
    NewProject(c.series);
    // Series 1 and 2 need used slots for a group list.
    for (int i = 0; i < 2; ++i) {
      if (c.series == 0) {
        ASSERT_TRUE(project->Parts().edits.AddGroupList());
      }
      else {
        // Adding the record directly goes round the slot check of AddGroupList, so the name has to
        // be set here to match what the edit gives in series 0.
        auto gl = std::make_unique<blx::GroupList>();
        blx::SetFieldText(gl->Name, "Group List" + std::to_string(i + 1));
        project->Parts().records.GroupLists().Add(std::move(gl));
      }
    }
    blx::GroupList* first = project->Parts().records.GroupLists().Get(0);
    first->Rack = 2;
    // Series 1 shows slots one lower than stored, so 3 appears as 2 there. Series 0 and 2 show the
    // stored 3 in this list.
    first->Slot = 3;
    Fill1234(0);
    Open(kNodeGroupLists);
    ASSERT_EQ(view->List().GetItemCount(), 2);
    EXPECT_EQ(RowText(0), c.row0) << c.series;
    EXPECT_EQ(RowText(1), c.row1) << c.series;
    EXPECT_EQ(view->List().GetItemImage(0), 0);
  }
}

TEST_F(ItemViews, GroupListDeleteStopsAtTheFirstBoundList) {
  NewProject(0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Parts().edits.AddGroupList());
  AddSequenceBoundTo("Group List2");
  Open(kNodeGroupLists);
  Select({0, 1, 2});
  // Works from the first selected row and is not undone on a refusal: Group List1 is gone, Group
  // List2 is refused because Sequence1 is bound to it, and Group List3 is not tried even though
  // nothing uses it.
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(Messages(), Strings{"message 20 Group List2 Sequence1"});
  ASSERT_EQ(view->List().GetItemCount(), 2);
  EXPECT_EQ(view->List().GetItemText(0, 2), "Group List2");
  EXPECT_EQ(view->List().GetItemText(1, 2), "Group List3");
}

TEST_F(ItemViews, GroupListRenameRebindsItsSequence) {
  NewProject(1);
  auto gl = std::make_unique<blx::GroupList>();
  blx::SetFieldText(gl->Name, "Lines");
  project->Parts().records.GroupLists().Add(std::move(gl));
  const int seq = AddSequenceBoundTo("Lines");
  Open(kNodeGroupLists);
  // Answers are queued before the double-click that uses them, because the dialog call returns at
  // once with the queued data.
  ModParamData answer;
  answer.rack = 3;
  answer.slot = 5;
  answer.name = "Belts";
  dialogs.modParam.push_back(answer);
  view->OnDoubleClick(0, 2);
  ASSERT_EQ(dialogs.modParamShown.size(), 1u);
  EXPECT_EQ(dialogs.modParamShown[0].name, "Lines");
  EXPECT_EQ(dialogs.modParamShown[0].mode, kModParamGroupList);
  // The sequence finds its list by name, so a rename that left the old name here would break the
  // binding. Rack and slot are carried over to the sequence as well.
  EXPECT_EQ(project->Parts().records.GetSequenceGroupListName(seq), "Belts");
  EXPECT_EQ(project->Parts().records.Sequences().Get(seq)->Rack, 3);
  EXPECT_EQ(project->Parts().records.Sequences().Get(seq)->Slot, 5);
  // The stored slot is 5, as in the sequence; the series 1 list shows it as 4.
  EXPECT_EQ(RowText(0), "1|Belts|3|4|");
  EXPECT_TRUE(project->IsModified());
}

TEST_F(ItemViews, GroupListRenameToATakenNameShowsMessage5) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  Open(kNodeGroupLists);
  ModParamData answer;
  answer.leftSideNo = 4;
  answer.name = "Group List2";
  dialogs.modParam.push_back(answer);
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(Messages(), Strings{"message 5"});
  // Only the name is refused. The module number from the same answer is written, so a message does
  // not mean that the record is unchanged.
  EXPECT_EQ(RowText(0), "1|Group List1|4|");
}

TEST_F(ItemViews, ContextMenuByLimit) {
  NewProject(0);
  Open(kNodeGroupLists);
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kTree);
  EXPECT_EQ(view->ContextMenu().command, 10102);
  // Eight group lists reach the limit, after which the menu no longer offers to add one.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(project->Parts().edits.AddGroupList());
  // The lists were added through the edits, not the view, so the view has to be refilled before
  // its menu and rows are checked.
  view->Refill();
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
  // A selected row brings up the list menu, and the limit does not take that away.
  Select({3});
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kList);
}

TEST_F(ItemViews, CopyWithNothingSelectedLeavesTheClipboard) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  Open(kNodeGroupLists);
  // With no selection the command must return before it touches the clipboard, or it would wipe
  // what an earlier copy left there.
  view->OnCommand(kCmdCopy);
  EXPECT_TRUE(clipboard.empty);
  EXPECT_FALSE(view->IsEnabled(kCmdCopy, false));
  Select({0});
  EXPECT_TRUE(view->IsEnabled(kCmdCopy, false));
  view->OnCommand(kCmdCopy);
  EXPECT_EQ(clipboard.format, "TYPE_GROUP_LIST");
}

TEST_F(ItemViews, CopyAndPasteAddsRenamedGroupListsAndSelectsTheLast) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  Open(kNodeGroupLists);
  Select({0, 1});
  view->OnCommand(kCmdCopy);
  // The pasted lists go after the two originals. Names are how sequences find their lists, so the
  // copy of Group List1 must get another name.
  view->OnCommand(kCmdPaste);
  ASSERT_EQ(view->List().GetItemCount(), 4);
  EXPECT_NE(view->List().GetItemText(2, 2), "Group List1");
  // The two rows selected for the copy lose their selection; only the last pasted row, index 3, is
  // selected and scrolled into view.
  EXPECT_EQ(view->List().SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(view->List().VisibleRow(), 3);
}

TEST_F(ItemViews, PasteThatAddsNothingIntoAnEmptyListSelectsNoRow) {
  NewProject(0);
  Open(kNodeGroupLists);
  // Nothing was copied, so the list stays empty. Selecting the last row would mean index -1 here,
  // which is why the view has to skip that step.
  view->OnCommand(kCmdPaste);
  EXPECT_EQ(view->List().GetItemCount(), 0);
  EXPECT_TRUE(view->List().SelectedRows().empty());
}

TEST_F(ItemViews, GroupRowsAndRefusedDeleteForGroupAndErrorGroup) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  for (int g = 0; g < 3; ++g) ASSERT_TRUE(project->Parts().edits.AddGroup(0));
  // The second argument is the index of the group, not its id: index 1 is Group2, which then shows
  // one command.
  ASSERT_TRUE(project->Parts().edits.AddCommand(0, 1));
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  // Group index 2 has id 3 and is used here only as the error group. That use alone is enough to
  // refuse its deletion.
  ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 5, project->Parts().records.GetGroupId(0, 2)));
  // Picks the first group list; the view of a single list needs this before it opens.
  project->Parts().selection = {0, -1};
  Open(kNodeGroupList);
  EXPECT_EQ(Headers(), (Strings{"*", "Group No.", "Group Name", "Command Count"}));
  EXPECT_EQ(Widths(), (std::vector<int>{30, 65, 190, 120}));
  EXPECT_EQ(RowText(1), "2|Group2|1");
  Select({1, 2});
  // Row 1 is deleted before row 2 is refused, so Group3 moves up to row 1. It keeps its id 3,
  // since the first text column shows the id and not the row position.
  view->OnCommand(kCmdDelete);
  EXPECT_EQ(Messages(), Strings{"message 20 Group ID: 3 Sequence1"});
  EXPECT_EQ(view->List().GetItemCount(), 2);
  EXPECT_EQ(RowText(1), "3|Group3|0");
}

// Editing is less strict than deleting: being used as an error group blocks a delete but not an
// edit.
TEST_F(ItemViews, GroupEditRefusedWhileASequenceUsesItAsGroup) {
  struct Case {
    bool asErrorGroup;
    Strings messages;
    std::string row;
  } cases[] = {
      {false, {"message 20 Group ID:1 Sequence1"}, "1|Group1|0"},
      {true, {}, "9|Pumps|0"},
  };
  for (const Case& c : cases) {
    // Messages() collects over the whole test, so each case has to start with an empty log.
    notifier.log.clear();
    NewProject(0);
    ASSERT_TRUE(project->Parts().edits.AddGroupList());
    ASSERT_TRUE(project->Parts().edits.AddGroup(0));
    ASSERT_TRUE(project->Parts().edits.AddGroup(0));
    ASSERT_TRUE(project->Parts().edits.AddSequence());
    if (c.asErrorGroup) {
      // The arguments are sequence, group id and error group id. Here group 1 is only the error
      // group of entry 2; in the other case the two ids change places.
      ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 2, 1));
    }
    else ASSERT_TRUE(project->Parts().edits.AddSequenceGroup(0, 1, 2));
    project->Parts().selection = {0, -1};
    Open(kNodeGroupList);
    dialogs.groupParam.push_back({"9", "Pumps"});
    view->OnDoubleClick(0, 1);
    // The dialogs shown are not cleared between cases, so the last one belongs to this case. It
    // opens in the refused case too, with the old values.
    EXPECT_EQ(dialogs.groupParamShown.back(), (std::pair<std::string, std::string>{"1", "Group1"}));
    EXPECT_EQ(Messages(), c.messages) << c.asErrorGroup;
    EXPECT_EQ(RowText(0), c.row) << c.asErrorGroup;
  }
}

TEST_F(ItemViews, GroupEditRefusesATakenNameAndIdIndependently) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  ASSERT_TRUE(project->Parts().edits.AddGroup(0));
  ASSERT_TRUE(project->Parts().edits.AddGroup(0));
  project->Parts().selection = {0, -1};
  Open(kNodeGroupList);
  // Id 2 belongs to the second group and is refused, while the free name is stored all the same.
  dialogs.groupParam.push_back({"2", "Fans"});
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(Messages(), Strings{"message 10"});
  EXPECT_EQ(RowText(0), "1|Fans|0");
  // 65543 - 65536 = 7. The id is cut to 16 bits and 7 is free, so it is stored, while the taken
  // name is refused.
  dialogs.groupParam.push_back({"65543", "Group2"});  // 65543 is 7 in 16 bits
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(Messages(), (Strings{"message 10", "message 5"}));
  EXPECT_EQ(RowText(0), "7|Fans|0");
}

TEST_F(ItemViews, ModAdvListColumnsAndRowsPerSeries) {
  struct Case {
    int series;
    Strings headers;
    std::vector<int> widths;
    std::string row;
    bool menu;
  } cases[] = {
      {0, {"*", "No.", "Modbus Advance Name", "Left-side module No.", "BLX COM Port"}, {30, 40, 190, 120, 100},
       "1|Modbus1|3|2", true},
      {1, {"*", "No.", "Modbus Advance Name", "Rack", "Slot", "BLX COM Port"}, {30, 40, 190, 60, 60, 100},
       "1|Modbus1|4|2|2", false},
      {2, {"*", "No.", "Modbus Advance Name", "BLX COM Port"}, {30, 40, 190, 100}, "1|Modbus1|", false},
  };
  for (const Case& c : cases) {
    NewProject(c.series);
    auto set = std::make_unique<blx::ModAdv>();
    blx::SetFieldText(set->Name, "Modbus1");
    set->Rack = 4;
    // Shown as 3 in series 0 and as 2 in series 1. Series 2 has no column for the place, and its
    // port cell stays blank although a port is stored.
    set->Slot = 3;
    set->Port = 2;
    project->Parts().records.ModbusAdvances().Add(std::move(set));
    project->Parts().selection = {-1, 0};
    Open(kNodeModAdvSets);
    EXPECT_EQ(Headers(), c.headers) << c.series;
    EXPECT_EQ(Widths(), c.widths) << c.series;
    EXPECT_EQ(RowText(0), c.row) << c.series;
    // Only series 0 offers to add a set; one set is far from a limit, so the series alone makes
    // the difference here.
    EXPECT_EQ(view->ContextMenu().kind == ContextChoice::kTree, c.menu) << c.series;
  }
}

TEST_F(ItemViews, ModAdvDeleteRemovesEverySelectedSet) {
  NewProject(0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
  Open(kNodeModAdvSets);
  // The rows are indexes from before the delete. Removing row 0 first and then using 2 and 3
  // unchanged would hit the wrong sets, and Modbus2 would not be the one left.
  Select({0, 2, 3});
  view->OnKeyDown(kListKeyDelete);
  ASSERT_EQ(view->List().GetItemCount(), 1);
  EXPECT_EQ(RowText(0), "1|Modbus2||");
  EXPECT_TRUE(Messages().empty());
}

// The tree shows group lists and item sets: their deletes ask the window to
// make it anew; a group's edit names no tree node and asks nothing.
TEST_F(ItemViews, DeletesOfTreeRecordsAskForTheTreeMadeAnew) {
  // Every other field keeps its default, so the comparison also fails if a delete asks the window
  // for anything more.
  blx::WindowChange rebuilt;
  rebuilt.rebuildTree = true;
  for (int nodeType : {kNodeGroupLists, kNodeModAdvSets}) {
    NewProject(0);
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(nodeType == kNodeGroupLists ? project->Parts().edits.AddGroupList()
                                              : project->Parts().edits.AddModbusAdvance());
    Open(nodeType);
    // Opening the view may have reported changes of its own; clearing here leaves only what the
    // delete asks for.
    windowChanges.clear();
    Select({1});
    view->OnKeyDown(kListKeyDelete);
    EXPECT_EQ(windowChanges, std::vector<blx::WindowChange>{rebuilt}) << nodeType;
    EXPECT_EQ(view->List().GetItemCount(), 1) << nodeType;
  }
  // The project is the one from the last pass of the loop, which had no group lists, so the new
  // list gets index 0.
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  ASSERT_TRUE(project->Parts().edits.AddGroup(0));
  project->Parts().selection = {0, -1};
  Open(kNodeGroupList);
  windowChanges.clear();
  // The id is the group's own and stays as it was; the edit changes only the name.
  dialogs.groupParam.push_back({"1", "Renamed"});
  view->OnDoubleClick(0, 1);
  EXPECT_EQ(project->Parts().records.Groups(0).Name(0), "Renamed");
  EXPECT_TRUE(windowChanges.empty());
}

TEST_F(ItemViews, NoDocumentShowsNothing) {
  NewProject(0);
  // The view has no document although its presenter can reach the project's records. Commands must
  // stop at the missing document, and the menu offers nothing where an empty list with a document
  // would offer to add.
  view = std::make_unique<ItemListView>(nullptr, MakePresenter(kNodeGroupLists, project->Parts()), dialogs);
  view->OnInitialUpdate(800, 16);
  view->OnCommand(10102);
  view->OnCommand(kCmdPaste);
  EXPECT_EQ(view->List().GetItemCount(), 0);
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
}

}  // namespace
}  // namespace blxtest
