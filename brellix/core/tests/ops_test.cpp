// Lookups, renames, deletes, moves, renumbering and the slot tables.
#include <gtest/gtest.h>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

class OpsTest : public DocFixture {};

TEST_F(OpsTest, BACnetRowDeletes) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddBACnet());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddBACnetObject(0));
  const std::string full(32, 'Q');
  ASSERT_TRUE(doc->Records().SetBACnetObjectDesc(0, 1, full));
  ASSERT_TRUE(doc->Records().SetBACnetObjectDesc(0, 2, "two"));
  BACnet& b = *doc->Records().GetBACnet(0);
  const BACnetObject row1 = b.rows[1], row2 = b.rows[2];

  ASSERT_TRUE(doc->Records().DeleteBACnetObject(0, 0));
  EXPECT_EQ(b.ObjectCount, 2);
  EXPECT_EQ(b.rows[0], row1);
  EXPECT_EQ(b.rows[1], row2);
  EXPECT_EQ(doc->Records().GetBACnetObjectDesc(0, 0), full);
  EXPECT_EQ(doc->Records().GetBACnetObjectDesc(0, 1), "two");

  ASSERT_TRUE(doc->Records().DeleteBACnetObject(0, 1));
  EXPECT_EQ(b.ObjectCount, 1);
  EXPECT_EQ(b.rows[1], BACnetObject{});
  EXPECT_EQ(b.rows[1].PlcStart, 600);
  EXPECT_EQ(doc->Records().GetBACnetObjectDesc(0, 1), "");
}

TEST_F(OpsTest, RowDeletesOutsideTheUsedRowsChangeNothing) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddBACnet());
  ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  for (int row : {-1, 0, 1, 256}) {
    doc->SetModifiedFlag(false);
    EXPECT_FALSE(doc->Records().DeleteBACnetObject(0, row));
    EXPECT_FALSE(doc->Records().DeleteModbusAdvanceItem(0, 1, row));
    EXPECT_FALSE(doc->IsModified());
  }
  EXPECT_EQ(doc->Records().GetBACnetObjectCount(0), 0);
  EXPECT_EQ(doc->Records().GetModbusAdvanceItemCount(0, 1), 0);
  EXPECT_FALSE(doc->Records().DeleteBACnetObject(4, 0));
  EXPECT_FALSE(doc->Records().DeleteModbusAdvanceItem(0, 4, 0));
}

TEST_F(OpsTest, ModbusAdvanceRowDeletes) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  ASSERT_TRUE(doc->Edits().AddModbusAdvanceItem(0, 0));
  ModAdvTable& t = doc->Records().GetModbusAdvance(0)->tables[0];
  ASSERT_EQ(t.StateRegister, 500);
  ASSERT_TRUE(doc->Records().DeleteModbusAdvanceItem(0, 0, 0));
  EXPECT_EQ(t.StateRegister, 0);
  EXPECT_EQ(t.ItemCount, 0);
  EXPECT_EQ(t.Enabled[0], 0);
  EXPECT_EQ(t.rows[0].length, 1);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddModbusAdvanceItem(0, 0));
  t.rows[2].masterAddress = 77;
  t.SlaveSubKind[2] = 9;
  ASSERT_TRUE(doc->Records().SetModbusAdvanceItemDesc(0, 0, 2, "last"));
  ASSERT_TRUE(doc->Records().DeleteModbusAdvanceItem(0, 0, 1));
  EXPECT_EQ(t.ItemCount, 2);
  EXPECT_EQ(t.rows[1].masterAddress, 77);
  EXPECT_EQ(t.SlaveSubKind[1], 9);
  EXPECT_EQ(doc->Records().GetModbusAdvanceItemDesc(0, 0, 1), "last");
  EXPECT_EQ(t.StateRegister, 500);
}

TEST_F(OpsTest, MovesAndRenumbering) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  doc->SetSelectedIndices(0, 0);
  CmdStru* c1 = doc->Records().GetCommand(0, 0, 0);
  CmdStru* c3 = doc->Records().GetCommand(0, 0, 2);
  doc->Records().MoveItemUp(kMoveCommand, doc->Selected().list, doc->Selected().item, 0, 0);
  doc->Records().MoveItemDown(kMoveCommand, doc->Selected().list, doc->Selected().item, 2, 0);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0), c1);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 2), c3);

  // Command 1 jumps on success to command 3.
  doc->Records().SetCommandJumps(0, 0, 0, 3, 0);
  doc->Records().MoveItemUp(kMoveCommand, doc->Selected().list, doc->Selected().item, 2, 0);  // 1, 3, 2
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 1), c3);
  doc->Records().RenumberCommands(0, 0);
  doc->Records().UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->SuccessGoto, 2);
  EXPECT_EQ(c1->SuccessAction, 0);  // the target follows directly: Next

  doc->Records().MoveItemToBottom(kMoveCommand, doc->Selected().list, doc->Selected().item, 0);  // 3, 2, 1
  doc->Records().RenumberCommands(0, 0);
  doc->Records().UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->CmdNo, 3);
  EXPECT_EQ(c1->SuccessGoto, 1);
  EXPECT_EQ(c1->SuccessAction, 1);  // last command: Goto
  doc->Records().MoveItemToTop(kMoveCommand, doc->Selected().list, doc->Selected().item, 2);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0), c1);
}

TEST_F(OpsTest, PacketLinksAndRenumbering) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  ASSERT_TRUE(doc->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(doc->Edits().AddPacket(0, 0, 1));
  doc->Records().GetCommand(0, 0, 0)->SendPacket = 3;
  doc->Records().ResolvePacketLinks(0, 0);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0)->sendLink, nullptr);
  doc->Records().SetCommandPackets(0, 0, 0, 1, 5);
  ASSERT_TRUE(doc->Records().DeletePacket(0, 0, 1, 0));
  doc->Records().RenumberCommandPackets(0, 0);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0)->SendPacket, 1);
  // A deleted packet leaves no link behind.
  ASSERT_TRUE(doc->Records().DeletePacket(0, 0, 1, 0));
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0)->sendLink, nullptr);
  EXPECT_EQ(doc->Records().GetGroup(0, 0)->TxCount, 0);
}

TEST_F(OpsTest, GotoReachesTheFirstCommandWithTheNumber) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  doc->Records().GetCommand(0, 0, 2)->CmdNo = 2;
  doc->Records().GetCommand(0, 0, 0)->FailGoto = 2;
  doc->Records().ResolveCommandJumps(0, 0);
  EXPECT_EQ(doc->Records().GetCommand(0, 0, 0)->failLink, doc->Records().GetCommand(0, 0, 1));
}

TEST_F(OpsTest, Renames) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddSequence());
  ASSERT_TRUE(doc->Edits().AddSequence());
  EXPECT_TRUE(doc->Records().RenameGroupList(0, "Group List1"));
  EXPECT_FALSE(doc->Records().RenameGroupList(0, "Group List2"));
  EXPECT_FALSE(doc->Records().RenameGroupList(5, "x"));
  EXPECT_TRUE(doc->Records().RenameGroupList(1, std::string(40, 'n')));
  EXPECT_EQ(doc->Records().GetGroupListName(1), std::string(31, 'n'));
  EXPECT_EQ(tree.Find(doc->Records().GetGroupList(1)->node)->text, std::string(31, 'n'));
  notifier.log.clear();
  EXPECT_FALSE(doc->Records().RenameSequence(1, "Sequence1"));
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 5"});
  EXPECT_EQ(doc->Records().GetSequenceName(7), "Error");
  EXPECT_EQ(doc->Records().GetGroupListName(7), "");
}

TEST_F(OpsTest, DescriptionsAreCutTo32) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddBACnet());
  EXPECT_FALSE(doc->Records().SetBACnetObjectDesc(0, 3, "x"));  // no row 3 in use yet
  EXPECT_EQ(doc->Records().GetBACnetObjectDesc(0, 3), "");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(doc->Edits().AddBACnetObject(0));
  EXPECT_TRUE(doc->Records().SetBACnetObjectDesc(0, 3, std::string(40, 'x')));
  EXPECT_EQ(doc->Records().GetBACnet(0)->desc[3].length, 32);
  EXPECT_EQ(doc->Records().GetBACnetObjectDesc(0, 3), std::string(32, 'x'));
  EXPECT_FALSE(doc->Records().SetBACnetObjectDesc(1, 0, "x"));
  ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  EXPECT_FALSE(doc->Records().SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  ASSERT_TRUE(doc->Edits().AddModbusAdvanceItem(0, 2));
  EXPECT_TRUE(doc->Records().SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  EXPECT_FALSE(doc->Records().SetModbusAdvanceItemDesc(0, 4, 0, "x"));
}

TEST_F(OpsTest, DeleteModuleTakesItsMapAndNode) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddModule());
  ASSERT_TRUE(doc->Edits().AddModule());
  const TreeItem node = doc->Records().GetModule(0)->node;
  ASSERT_NE(tree.Find(node), nullptr);
  doc->Records().DeleteModule(0);
  EXPECT_EQ(tree.Find(node), nullptr);
  EXPECT_EQ(doc->Records().GetModuleCount(), 1);
  EXPECT_EQ(doc->Records().GetBACnetCount(), 1);
  EXPECT_EQ(doc->Records().GetBACnetName(0), "BACnet2");
}

TEST_F(OpsTest, KestoModelNamesAndRackSlots) {
  EXPECT_EQ(GetKestoModelName(22), "Kesto PLC");
  EXPECT_EQ(GetKestoModelName(23), "Kesto WG7-N");
  EXPECT_EQ(GetKestoModelName(0), "Kesto PLC");
  EXPECT_EQ(GetKestoModelName(35), "Kesto RZ8");
  EXPECT_EQ(GetKestoModelName(36), "Kesto PLC");
  const int counts[][2] = {{-1, 0}, {0, 12}, {1, 8}, {5, 8}, {2, 6}, {6, 6}, {3, 4}, {7, 4}, {4, 0}};
  for (const auto& c : counts) EXPECT_EQ(GetRackSlotCount(c[0]), c[1]);
}

TEST_F(OpsTest, SlotSummaries) {
  auto doc = NewDoc(2);
  ASSERT_TRUE(doc->Edits().AddModule());
  doc->Records().GetModule(0)->Rack = 1;
  doc->Records().GetModule(0)->Slot = 5;
  doc->HardwareFiles().rackTypes[0] = 0;
  doc->Hardware(0, 4).used = 1;
  doc->Hardware(0, 6).used = 1;
  doc->Slots().RefreshSlotSummary();
  EXPECT_EQ(doc->Slots().RackSlotSummary(1, 5, 0), "BLX Device1");
  EXPECT_EQ(doc->Slots().CountUsedSlots(), 2);
  EXPECT_EQ(doc->Slots().CountEmptySlotNames(1, 0), 1);

  auto kesto = NewDoc(0);
  ASSERT_TRUE(kesto->Edits().AddModule());
  ASSERT_TRUE(kesto->Edits().AddSequence());
  kesto->Records().GetModule(0)->Slot = 3;
  kesto->Records().GetSequence(0)->Slot = 3;
  kesto->Records().GetSequence(0)->Port = 2;
  kesto->Slots().RefreshSlotSummary();
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(0)[2], "BLX Device1");
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(3)[2], "Seq");
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(2)[2], "");
}

TEST_F(OpsTest, SlotPortSettingsOfTheSelectedGroupList) {
  auto doc = NewDoc(2);
  const std::string hw = TempPath("tool.hw");
  {
    CIni ini(hw);
    ini.WriteInt("SLOT12", "PROTOCOL1", 2);
    ini.WriteInt("SLOT12", "EXT1_INPUT_ADDR", 150);
  }
  doc->HardwareIni().SetPathName(hw);
  ASSERT_TRUE(doc->Edits().AddGroupList());
  doc->Records().GetGroupList(0)->Slot = 3;
  doc->SetSelectedIndices(0, 0);
  doc->Slots().ReadSlotPortSettings(doc->Selected().list);
  EXPECT_EQ(doc->HardwareFiles().portSettings, (std::array<std::int32_t, 6>{2, 0, 150, 0, 0, 0}));
}

}  // namespace
}  // namespace blxtest
