// The records and their index: lookups, renames, deletes, moves and
// renumbering on the records alone, and the rows records start with.
#include <gtest/gtest.h>

#include "support/record_parts.h"

namespace blxtest {
namespace {

using namespace blx;

class ProjectRecordsTest : public PartsTest<RecordsProject> {};

TEST_F(ProjectRecordsTest, BACnetRowDeletes) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  // 32 characters fill a description completely, so the move has to carry the text at its full
  // length.
  const std::string full(32, 'Q');
  ASSERT_TRUE(project->Records().SetBACnetObjectDesc(0, 1, full));
  ASSERT_TRUE(project->Records().SetBACnetObjectDesc(0, 2, "two"));
  BACnet& b = *project->Records().BACnets().Get(0);
  // Copies, because the delete below overwrites these rows in place.
  const BACnetObject row1 = b.rows[1], row2 = b.rows[2];

  // Rows 1 and 2 move down to 0 and 1, and their descriptions must move with them.
  ASSERT_TRUE(project->Records().DeleteBACnetObject(0, 0));
  EXPECT_EQ(b.ObjectCount, 2);
  EXPECT_EQ(b.rows[0], row1);
  EXPECT_EQ(b.rows[1], row2);
  EXPECT_EQ(project->Records().GetBACnetObjectDesc(0, 0), full);
  EXPECT_EQ(project->Records().GetBACnetObjectDesc(0, 1), "two");

  // Row 1 is now the last used row, so nothing moves up. The freed row goes back to its starting
  // values, PlcStart 600 among them, and its description is emptied.
  ASSERT_TRUE(project->Records().DeleteBACnetObject(0, 1));
  EXPECT_EQ(b.ObjectCount, 1);
  EXPECT_EQ(b.rows[1], BACnetObject{});
  EXPECT_EQ(b.rows[1].PlcStart, 600);
  EXPECT_EQ(project->Records().GetBACnetObjectDesc(0, 1), "");
}

TEST_F(ProjectRecordsTest, RowDeletesOutsideTheUsedRowsChangeNothing) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  // No row is in use, so 0 is already the first row past the end. -1 and 256 lie outside the table
  // itself.
  for (int row : {-1, 0, 1, 256}) {
    // Cleared on each pass, since the adds above may have set it and each refused delete has to
    // leave it alone.
    project->SetModifiedFlag(false);
    EXPECT_FALSE(project->Records().DeleteBACnetObject(0, row));
    EXPECT_FALSE(project->Records().DeleteModbusAdvanceItem(0, 1, row));
    EXPECT_FALSE(project->IsModified());
  }
  EXPECT_EQ(project->Records().GetBACnetObjectCount(0), 0);
  EXPECT_EQ(project->Records().GetModbusAdvanceItemCount(0, 1), 0);
  // A map that does not exist and a table index of 4 are refused in the same way.
  EXPECT_FALSE(project->Records().DeleteBACnetObject(4, 0));
  EXPECT_FALSE(project->Records().DeleteModbusAdvanceItem(0, 4, 0));
}

TEST_F(ProjectRecordsTest, ModbusAdvanceRowDeletes) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 0));
  ModAdvTable& t = project->Records().ModbusAdvances().Get(0)->tables[0];
  // The first item of a table brings the state register to 500.
  ASSERT_EQ(t.StateRegister, 500);
  // Deleting the only item also clears the state register and puts the row back to its starting
  // length of 1.
  ASSERT_TRUE(project->Records().DeleteModbusAdvanceItem(0, 0, 0));
  EXPECT_EQ(t.StateRegister, 0);
  EXPECT_EQ(t.ItemCount, 0);
  EXPECT_EQ(t.Enabled[0], 0);
  EXPECT_EQ(t.rows[0].length, 1);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 0));
  // A mark in each of the parallel places an item is kept: its row, its SlaveSubKind entry and its
  // description. Deleting row 1 must shift all of them from 2 to 1, or the values of different
  // items would be mixed.
  t.rows[2].masterAddress = 77;
  t.SlaveSubKind[2] = 9;
  ASSERT_TRUE(project->Records().SetModbusAdvanceItemDesc(0, 0, 2, "last"));
  ASSERT_TRUE(project->Records().DeleteModbusAdvanceItem(0, 0, 1));
  EXPECT_EQ(t.ItemCount, 2);
  EXPECT_EQ(t.rows[1].masterAddress, 77);
  EXPECT_EQ(t.SlaveSubKind[1], 9);
  EXPECT_EQ(project->Records().GetModbusAdvanceItemDesc(0, 0, 1), "last");
  // Two items are left, so the register keeps the value it got when the table was filled again.
  EXPECT_EQ(t.StateRegister, 500);
}

TEST_F(ProjectRecordsTest, MovesAndRenumbering) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  const int list = 0, item = 0;  // the selected group list and group
  // Pointers to the records are held through the moves. Comparing them shows that a move reorders
  // the records and does not copy their contents.
  CmdStru* c1 = project->Records().Commands(0, 0).Get(0);
  CmdStru* c3 = project->Records().Commands(0, 0).Get(2);
  // Moving the first command up and the last one down changes nothing.
  project->Records().MoveItemUp(kMoveCommand, list, item, 0, 0);
  project->Records().MoveItemDown(kMoveCommand, list, item, 2, 0);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0), c1);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(2), c3);

  // Command 1 jumps on success to command 3.
  project->Records().SetCommandJumps(0, 0, 0, 3, 0);
  project->Records().MoveItemUp(kMoveCommand, list, item, 2, 0);  // 1, 3, 2
  EXPECT_EQ(project->Records().Commands(0, 0).Get(1), c3);
  // Numbers first, jumps second: the jump follows its target record and takes over that record's
  // new number. Command 3 now stands second, so the jump to 3 becomes a jump to 2.
  project->Records().RenumberCommands(0, 0);
  project->Records().UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->SuccessGoto, 2);
  EXPECT_EQ(c1->SuccessAction, 0);  // the target follows directly: Next

  // The target is now first and the jumping command last, so the jump goes backwards to number 1
  // and can no longer be expressed as Next.
  project->Records().MoveItemToBottom(kMoveCommand, list, item, 0);  // 3, 2, 1
  project->Records().RenumberCommands(0, 0);
  project->Records().UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->CmdNo, 3);
  EXPECT_EQ(c1->SuccessGoto, 1);
  EXPECT_EQ(c1->SuccessAction, 1);  // last command: Goto
  // The last argument is the command's position counted from 0, not its number.
  project->Records().MoveItemToTop(kMoveCommand, list, item, 2);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0), c1);
}

TEST_F(ProjectRecordsTest, PacketLinksAndRenumbering) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  // There are only two packets, so number 3 finds none and the link stays null.
  project->Records().Commands(0, 0).Get(0)->SendPacket = 3;
  project->Records().ResolvePacketLinks(0, 0);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0)->sendLink, nullptr);
  project->Records().SetCommandPackets(0, 0, 0, 1, 5);
  ASSERT_TRUE(project->Records().DeletePacket(0, 0, 1, 0));
  project->Records().RenumberCommandPackets(0, 0);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0)->SendPacket, 1);
  // A deleted packet leaves no link behind.
  ASSERT_TRUE(project->Records().DeletePacket(0, 0, 1, 0));
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0)->sendLink, nullptr);
  // TxCount follows the deletes, and both packets of this kind are gone.
  EXPECT_EQ(project->Records().Groups(0).Get(0)->TxCount, 0);
}

TEST_F(ProjectRecordsTest, GotoReachesTheFirstCommandWithTheNumber) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  // Commands 2 and 3 now both carry number 2. The search runs in list order, so the jump reaches
  // the one at index 1.
  project->Records().Commands(0, 0).Get(2)->CmdNo = 2;
  project->Records().Commands(0, 0).Get(0)->FailGoto = 2;
  project->Records().ResolveCommandJumps(0, 0);
  EXPECT_EQ(project->Records().Commands(0, 0).Get(0)->failLink, project->Records().Commands(0, 0).Get(1));
}

TEST_F(ProjectRecordsTest, Renames) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddSequence());
  ASSERT_TRUE(project->Edits().AddSequence());
  // A record may be given the name it already has, so the check for duplicates must not count the
  // record itself.
  EXPECT_TRUE(project->Records().GroupLists().Rename(0, "Group List1"));
  EXPECT_FALSE(project->Records().GroupLists().Rename(0, "Group List2"));
  EXPECT_FALSE(project->Records().GroupLists().Rename(5, "x"));
  // Names are cut to 31 characters, one fewer than descriptions, and the tree shows the cut name
  // as well.
  EXPECT_TRUE(project->Records().GroupLists().Rename(1, std::string(40, 'n')));
  EXPECT_EQ(project->Records().GroupLists().Name(1), std::string(31, 'n'));
  EXPECT_EQ(tree.Find(project->Records().GroupLists().Get(1)->node)->text, std::string(31, 'n'));
  // Leaves only what the refused sequence rename reports.
  notifier.log.clear();
  EXPECT_FALSE(project->Records().Sequences().Rename(1, "Sequence1"));
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 5"});
  // A position past the end gives "Error" for sequences but an empty name for group lists.
  EXPECT_EQ(project->Records().Sequences().Name(7), "Error");
  EXPECT_EQ(project->Records().GroupLists().Name(7), "");
}

TEST_F(ProjectRecordsTest, DescriptionsAreCutTo32) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  EXPECT_FALSE(project->Records().SetBACnetObjectDesc(0, 3, "x"));  // no row 3 in use yet
  EXPECT_EQ(project->Records().GetBACnetObjectDesc(0, 3), "");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  // Row 3 is in use now, so the text is accepted and cut, not refused.
  EXPECT_TRUE(project->Records().SetBACnetObjectDesc(0, 3, std::string(40, 'x')));
  EXPECT_EQ(project->Records().BACnets().Get(0)->desc[3].length, 32);
  EXPECT_EQ(project->Records().GetBACnetObjectDesc(0, 3), std::string(32, 'x'));
  EXPECT_FALSE(project->Records().SetBACnetObjectDesc(1, 0, "x"));
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  // Table 2 has no items yet. Adding one makes its row 0 writable, while table 4 is refused to the
  // end.
  EXPECT_FALSE(project->Records().SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 2));
  EXPECT_TRUE(project->Records().SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  EXPECT_FALSE(project->Records().SetModbusAdvanceItemDesc(0, 4, 0, "x"));
}

TEST_F(ProjectRecordsTest, DeleteModuleTakesItsMapAndNode) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddModule());
  ASSERT_TRUE(project->Edits().AddModule());
  // The node handle is copied first, as the record that holds it is gone after the delete.
  const TreeItem node = project->Records().Modules().Get(0)->node;
  ASSERT_NE(tree.Find(node), nullptr);
  project->Records().Modules().Delete(0);
  EXPECT_EQ(tree.Find(node), nullptr);
  EXPECT_EQ(project->Records().Modules().Count(), 1);
  EXPECT_EQ(project->Records().BACnets().Count(), 1);
  // Each module brought its own map. Deleting the first module removes "BACnet1", and the
  // remaining map keeps its name and is not renumbered.
  EXPECT_EQ(project->Records().BACnets().Name(0), "BACnet2");
}
TEST_F(ProjectRecordsTest, FreshRecords) {
  BACnet b;
  // The starting values apply to all the rows, also with a count of 0, so a row is ready for use
  // when the count reaches it.
  ResetBACnetMap(b);
  EXPECT_EQ(b.ObjectCount, 0);
  for (const auto& row : b.rows) {
    EXPECT_EQ(row.PlcStart, 600);
    EXPECT_EQ(row.ObjLength, 1);
  }
  ModAdvTable t;
  ResetModbusAdvanceTable(t);
  EXPECT_EQ(t.ItemCount, 0);
  for (int r = 0; r < 256; ++r) {
    EXPECT_EQ(t.Enabled[static_cast<std::size_t>(r)], 0);
    EXPECT_EQ(t.rows[static_cast<std::size_t>(r)].length, 1);
  }
}

}  // namespace
}  // namespace blxtest
