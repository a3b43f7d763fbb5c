// The adds of a project's records on the records alone: default names and
// numbers, the family's limits, the group list's byte budget and the rows
// a new row continues from.
#include <gtest/gtest.h>

#include "support/record_parts.h"

namespace blxtest {
namespace {

using namespace blx;

// Drives the adds in Edits() and checks what they leave in Records(), in the tree's text and in
// the notifier's log. Owners are built first, since an add names its owner by index: a group needs
// its group list, a command or packet its group, an item its packet. Several tests overwrite
// record fields between two adds to steer what the next add derives from them. A refusal shows as
// false or a null pointer, with a log entry giving the message id and, for a limit, its number, so
// the log is cleared before the calls whose entries are compared.
class RecordEditsTest : public PartsTest<RecordsProject> {};

TEST_F(RecordEditsTest, LowestFreeNamesAndIds) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddGroup(0));
  // Renaming and renumbering the second of three groups leaves the names Group1, Other, Group3 and
  // the ids 1, 7, 3. The fourth add must fill the gap at 2 in both, not go on with 4 or 8.
  ASSERT_TRUE(project->Records().Groups(0).Rename(1, "Other"));
  ASSERT_TRUE(project->Records().SetGroupId(0, 1, 7));
  ASSERT_TRUE(project->Edits().AddGroup(0));
  EXPECT_EQ(project->Records().Groups(0).Name(3), "Group2");
  EXPECT_EQ(project->Records().GetGroupId(0, 3), 2);
  EXPECT_EQ(tree.Find(project->Records().Groups(0).Get(3)->node)->text, "Group2");
}

TEST_F(RecordEditsTest, CommandNumberAndCopiedFields) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  CmdStru* c2 = project->Records().Commands(0, 0).Get(1);
  // The second command gets a type of its own, so a 2 in the new command proves that it copies the
  // last command and not an earlier one.
  c2->CmdType = 1;
  CmdStru* c3 = project->Records().Commands(0, 0).Get(2);
  // The numbers in use are now 1, 2 and 4. The new command must take the gap at 3; count plus one
  // would give 4 a second time.
  c3->CmdNo = 4;
  c3->CmdType = 2;
  c3->Retry = 5;
  c3->Repeat = 6;
  c3->SendWait = 70;
  c3->CmdTimeout = 80;
  c3->SendPacket = 1;
  c3->SuccessAction = 1;
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  const CmdStru& n = *project->Records().Commands(0, 0).Get(3);
  EXPECT_EQ(n.CmdNo, 3);
  EXPECT_EQ(n.CmdType, 2);
  EXPECT_EQ(n.Retry, 5);
  EXPECT_EQ(n.Repeat, 6);
  EXPECT_EQ(n.SendWait, 70);
  EXPECT_EQ(n.CmdTimeout, 80);
  // The packet choice and the success action stay behind: both are 1 in the copied command, yet
  // the new one starts with 0 and 2.
  EXPECT_EQ(n.SendPacket, 0);
  EXPECT_EQ(n.SuccessAction, 2);
  EXPECT_EQ(n.FailAction, 2);
}

TEST_F(RecordEditsTest, NewModulesPerFamily) {
  auto kesto = NewProject(0);
  ASSERT_TRUE(kesto->Edits().AddModule());
  const BLXCOM& k = *kesto->Records().Modules().Get(0);
  EXPECT_EQ(kesto->Records().Modules().Name(0), "BLX Device1");
  // No map was added by hand; AddModule makes the module's BACnet map along with it.
  EXPECT_EQ(kesto->Records().BACnets().Name(0), "BACnet1");
  EXPECT_EQ(k.FwVersion, 0x100u);
  // Pairs of word index and expected default in the module's parameter block.
  const int words[][2] = {{0, 247}, {1, 0}, {2, 3}, {3, 0}, {4, 3000}, {10, 246}, {11, 0}, {12, 3},
                          {14, 3000}, {32, 100}, {33, 0}, {34, 200}, {38, 300}, {40, 400}, {52, 3}, {72, 3}};
  for (const auto& w : words) EXPECT_EQ(k.params.Word(w[0]), w[1]) << "word " << w[0];
  // DWord is addressed by word index as well, so this value fills words 108 and 109.
  EXPECT_EQ(k.params.DWord(108), 65536u);

  auto ilkara = NewProject(2);
  ASSERT_TRUE(ilkara->Edits().AddModule());
  EXPECT_EQ(ilkara->Records().Modules().Get(0)->FwVersion, 0x1000u);
  // Words 1 and 11 start at 1 in this family, against 0 in family 0.
  EXPECT_EQ(ilkara->Records().Modules().Get(0)->params.Word(1), 1);
  EXPECT_EQ(ilkara->Records().Modules().Get(0)->params.Word(11), 1);
  // Node 0 means that the module has no tree item.
  EXPECT_EQ(ilkara->Records().Modules().Get(0)->node, 0u);
}

TEST_F(RecordEditsTest, ListLimitsByFamily) {
  struct Case {
    int family;
    int modules, groupLists, sequences;
  };
  // The sequence limit is twice the group list limit in each family. Family 2 shows that modules
  // and group lists are limited separately, 32 against 68.
  for (const Case& c : {Case{0, 8, 8, 16}, Case{1, 68, 68, 136}, Case{2, 32, 68, 136}}) {
    SCOPED_TRACE(c.family);
    auto project = NewProject(c.family);
    for (int i = 0; i < c.modules; ++i) ASSERT_TRUE(project->Edits().AddModule());
    notifier.log.clear();
    // Cleared after the accepted adds, so the check below tells whether the refused add alone
    // marks the project as modified.
    project->SetModifiedFlag(false);
    EXPECT_FALSE(project->Edits().AddModule());
    EXPECT_EQ(notifier.log, std::vector<std::string>{"message 13 " + std::to_string(c.modules)});
    EXPECT_FALSE(project->IsModified());
    for (int i = 0; i < c.groupLists; ++i) ASSERT_TRUE(project->Edits().AddGroupList());
    notifier.log.clear();
    EXPECT_FALSE(project->Edits().AddGroupList());
    EXPECT_EQ(notifier.log, std::vector<std::string>{"message 75 " + std::to_string(c.groupLists)});
    for (int i = 0; i < c.sequences; ++i) ASSERT_TRUE(project->Edits().AddSequence());
    EXPECT_FALSE(project->Edits().AddSequence());
  }
}

TEST_F(RecordEditsTest, NoModuleWithoutItsMap) {
  auto project = NewProject(0);
  // Sixteen maps fill the map list while the module list is still empty, so the module's own limit
  // of 8 can't be what refuses the add.
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(project->Edits().AddBACnet());
  notifier.log.clear();
  EXPECT_FALSE(project->Edits().AddModule());
  EXPECT_EQ(project->Records().Modules().Count(), 0);
  // The message reports the map limit, 16, and the module count of 0 shows that no module is left
  // behind without a map.
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 13 16"});
}

TEST_F(RecordEditsTest, BudgetEdge) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  // 42 + 20 + 36 + 4 + n = 30688
  PacketMsg* item = project->Edits().AddPacketItem(0, 0, 1, 0);
  // Only the length field is set, because the list's size is counted from DataLength. The fixed
  // parts are the group's 42 bytes, the command's 20, the packet's 36 and the item's 4, together
  // 102.
  item->DataLength = 30688 - 102;
  // Writing to the record directly doesn't refresh ByteSize, so it is recomputed here.
  project->Edits().UpdateGroupListSize(0);
  ASSERT_EQ(project->Records().GroupLists().Get(0)->ByteSize, 30688);
  EXPECT_FALSE(project->Edits().WouldExceedGroupListBudget(0, kBudgetItem));
  // With a budget of 30720 there are 32 bytes left. A group takes 42 and would reach 30730, while
  // one more item still fits.
  EXPECT_TRUE(project->Edits().WouldExceedGroupListBudget(0, kBudgetGroup));
  EXPECT_FALSE(project->Edits().WouldExceedGroupListBudget(0, 9));
  notifier.log.clear();
  project->SetModifiedFlag(false);
  EXPECT_FALSE(project->Edits().AddGroup(0));
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 45 30720"});
  EXPECT_FALSE(project->IsModified());
  EXPECT_NE(project->Edits().AddPacketItem(0, 0, 1, 0), nullptr);
  // The list has gained an item since, yet the figure is unchanged, so it is a kept measurement
  // and not a fresh count.
  EXPECT_EQ(project->Edits().MeasuredGroupListSize(), 30688);
}

TEST_F(RecordEditsTest, RefusalsAndTheirMessages) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 2));
  for (int i = 0; i < 32; ++i) ASSERT_NE(project->Edits().AddPacketItem(0, 0, 2, 0), nullptr);
  notifier.log.clear();
  EXPECT_EQ(project->Edits().AddPacketItem(0, 0, 2, 0), nullptr);
  // From here each call names something that doesn't exist: packet 4, packet kind 3, group 4 and
  // sequence 3. Each has its own message, and the log below lists them in call order.
  EXPECT_EQ(project->Edits().AddPacketItem(0, 0, 2, 4), nullptr);
  EXPECT_FALSE(project->Edits().AddPacket(0, 0, 3));
  EXPECT_FALSE(project->Edits().AddCommand(0, 4));
  EXPECT_FALSE(project->Edits().AddSequenceGroup(3, 1, 1));
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"message 21 32", "message 11", "message 7", "message 6",
                                                    "message 14"}));
  EXPECT_EQ(project->Records().Packets(0, 0, 2).Name(0), "RX Packet1");
}

TEST_F(RecordEditsTest, ModbusAdvanceRows) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 1));
  // A reference into the record, so the later adds to this table show through it.
  const ModAdvTable& t = project->Records().ModbusAdvances().Get(0)->tables[1];
  EXPECT_EQ(t.StateRegister, 516);
  EXPECT_EQ(t.rows[0].length, 1);
  EXPECT_EQ(t.SlaveKind[0], 1);
  project->Records().ModbusAdvances().Get(0)->tables[1].rows[0].masterAddress = 40;
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 1));
  // The new row starts where the last one ends: 40 plus its length of 1.
  EXPECT_EQ(t.rows[1].masterAddress, 41);
  EXPECT_EQ(t.SlaveKind[1], 1);
  project->Records().ModbusAdvances().Get(0)->tables[1].rows[1].masterAddress = 9999;
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 1));
  // Going on from 9999 would give 10000, so the address stays at 9999 and the add still succeeds.
  EXPECT_EQ(t.rows[2].masterAddress, 9999);
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 3));
  // Each table has its own state register: table 3 lies 32 above table 1's 516.
  EXPECT_EQ(project->Records().ModbusAdvances().Get(0)->tables[3].StateRegister, 548);
  EXPECT_FALSE(project->Edits().AddModbusAdvanceItem(0, 4));
}

TEST_F(RecordEditsTest, BACnetRowsContinue) {
  struct Case {
    std::uint8_t type;
    std::uint16_t blx, plc, len;
    std::uint16_t wantBlx, wantPlc, wantLen;
  };
  // The new row starts at the previous start plus its length, and type 0 skips one more PLC
  // register. In the first case 90 + 10 = 100 is held at 94 and the length drops to 1, while the
  // PLC start is 600 + 10 + 1 = 611. In the second 9995 + 5 = 10000 is held at 9998, and there the
  // length of 5 is kept.
  const Case cases[] = {
      {0, 90, 600, 10, 94, 611, 1},  // BlxStart past 94
      {1, 0, 9995, 5, 5, 9998, 5},   // PlcStart past 9998
      {0, 0, 600, 2, 2, 603, 2},     // AV leaves one register more
      {1, 0, 600, 2, 2, 602, 2},
  };
  for (const Case& c : cases) {
    auto project = NewProject();
    ASSERT_TRUE(project->Edits().AddBACnet());
    ASSERT_TRUE(project->Edits().AddBACnetObject(0));
    BACnetObject& first = project->Records().BACnets().Get(0)->rows[0];
    first.BlxType = c.type;
    first.BlxStart = c.blx;
    first.PlcStart = c.plc;
    first.ObjLength = c.len;
    ASSERT_TRUE(project->Edits().AddBACnetObject(0));
    const BACnetObject& next = project->Records().BACnets().Get(0)->rows[1];
    EXPECT_EQ(next.BlxStart, c.wantBlx);
    EXPECT_EQ(next.PlcStart, c.wantPlc);
    EXPECT_EQ(next.ObjLength, c.wantLen);
    EXPECT_EQ(next.BlxType, c.type);
  }
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  notifier.log.clear();
  EXPECT_FALSE(project->Edits().AddBACnetObject(0));
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 40 32"});
}

}  // namespace
}  // namespace blxtest
