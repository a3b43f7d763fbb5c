// Lookups, renames, deletes, moves, renumbering and the slot tables.
#include <gtest/gtest.h>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

class OpsTest : public DocFixture {};

TEST_F(OpsTest, BACnetRowDeletes) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddBACnet());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->AddBACnetObject(0));
  const std::string full(32, 'Q');
  ASSERT_TRUE(doc->SetBACnetObjectDesc(0, 1, full));
  ASSERT_TRUE(doc->SetBACnetObjectDesc(0, 2, "two"));
  BACnet& b = *doc->GetBACnet(0);
  const BACnetObject row1 = b.rows[1], row2 = b.rows[2];

  ASSERT_TRUE(doc->DeleteBACnetObject(0, 0));
  EXPECT_EQ(b.ObjectCount, 2);
  EXPECT_EQ(b.rows[0], row1);
  EXPECT_EQ(b.rows[1], row2);
  EXPECT_EQ(doc->GetBACnetObjectDesc(0, 0), full);
  EXPECT_EQ(doc->GetBACnetObjectDesc(0, 1), "two");

  ASSERT_TRUE(doc->DeleteBACnetObject(0, 1));
  EXPECT_EQ(b.ObjectCount, 1);
  EXPECT_EQ(b.rows[1], BACnetObject{});
  EXPECT_EQ(b.rows[1].PlcStart, 600);
  EXPECT_EQ(doc->GetBACnetObjectDesc(0, 1), "");
}

TEST_F(OpsTest, RowDeletesOutsideTheUsedRowsChangeNothing) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddBACnet());
  ASSERT_TRUE(doc->AddModbusAdvance());
  for (int row : {-1, 0, 1, 256}) {
    doc->SetModifiedFlag(false);
    EXPECT_FALSE(doc->DeleteBACnetObject(0, row));
    EXPECT_FALSE(doc->DeleteModbusAdvanceItem(0, 1, row));
    EXPECT_FALSE(doc->IsModified());
  }
  EXPECT_EQ(doc->GetBACnetObjectCount(0), 0);
  EXPECT_EQ(doc->GetModbusAdvanceItemCount(0, 1), 0);
  EXPECT_FALSE(doc->DeleteBACnetObject(4, 0));
  EXPECT_FALSE(doc->DeleteModbusAdvanceItem(0, 4, 0));
}

TEST_F(OpsTest, ModbusAdvanceRowDeletes) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddModbusAdvance());
  ASSERT_TRUE(doc->AddModbusAdvanceItem(0, 0));
  ModAdvTable& t = doc->GetModbusAdvance(0)->tables[0];
  ASSERT_EQ(t.StateRegister, 500);
  ASSERT_TRUE(doc->DeleteModbusAdvanceItem(0, 0, 0));
  EXPECT_EQ(t.StateRegister, 0);
  EXPECT_EQ(t.ItemCount, 0);
  EXPECT_EQ(t.Enabled[0], 0);
  EXPECT_EQ(t.rows[0].length, 1);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->AddModbusAdvanceItem(0, 0));
  t.rows[2].masterAddress = 77;
  t.SlaveSubKind[2] = 9;
  ASSERT_TRUE(doc->SetModbusAdvanceItemDesc(0, 0, 2, "last"));
  ASSERT_TRUE(doc->DeleteModbusAdvanceItem(0, 0, 1));
  EXPECT_EQ(t.ItemCount, 2);
  EXPECT_EQ(t.rows[1].masterAddress, 77);
  EXPECT_EQ(t.SlaveSubKind[1], 9);
  EXPECT_EQ(doc->GetModbusAdvanceItemDesc(0, 0, 1), "last");
  EXPECT_EQ(t.StateRegister, 500);
}

TEST_F(OpsTest, MovesAndRenumbering) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->AddCommand(0, 0));
  doc->SetSelectedIndices(0, 0);
  CmdStru* c1 = doc->GetCommand(0, 0, 0);
  CmdStru* c3 = doc->GetCommand(0, 0, 2);
  doc->MoveItemUp(kMoveCommand, 0, 0);
  doc->MoveItemDown(kMoveCommand, 2, 0);
  EXPECT_EQ(doc->GetCommand(0, 0, 0), c1);
  EXPECT_EQ(doc->GetCommand(0, 0, 2), c3);

  // Command 1 jumps on success to command 3.
  doc->SetCommandJumps(0, 0, 0, 3, 0);
  doc->MoveItemUp(kMoveCommand, 2, 0);  // 1, 3, 2
  EXPECT_EQ(doc->GetCommand(0, 0, 1), c3);
  doc->RenumberCommands(0, 0);
  doc->UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->SuccessGoto, 2);
  EXPECT_EQ(c1->SuccessAction, 0);  // the target follows directly: Next

  doc->MoveItemToBottom(kMoveCommand, 0);  // 3, 2, 1
  doc->RenumberCommands(0, 0);
  doc->UpdateCommandJumps(0, 0);
  EXPECT_EQ(c1->CmdNo, 3);
  EXPECT_EQ(c1->SuccessGoto, 1);
  EXPECT_EQ(c1->SuccessAction, 1);  // last command: Goto
  doc->MoveItemToTop(kMoveCommand, 2);
  EXPECT_EQ(doc->GetCommand(0, 0, 0), c1);
}

TEST_F(OpsTest, PacketLinksAndRenumbering) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddGroup(0));
  ASSERT_TRUE(doc->AddCommand(0, 0));
  ASSERT_TRUE(doc->AddPacket(0, 0, 1));
  ASSERT_TRUE(doc->AddPacket(0, 0, 1));
  doc->GetCommand(0, 0, 0)->SendPacket = 3;
  doc->ResolvePacketLinks(0, 0);
  EXPECT_EQ(doc->GetCommand(0, 0, 0)->sendLink, nullptr);
  doc->SetCommandPackets(0, 0, 0, 1, 5);
  ASSERT_TRUE(doc->DeletePacket(0, 0, 1, 0));
  doc->RenumberCommandPackets(0, 0);
  EXPECT_EQ(doc->GetCommand(0, 0, 0)->SendPacket, 1);
  // A deleted packet leaves no link behind.
  ASSERT_TRUE(doc->DeletePacket(0, 0, 1, 0));
  EXPECT_EQ(doc->GetCommand(0, 0, 0)->sendLink, nullptr);
  EXPECT_EQ(doc->GetGroup(0, 0)->TxCount, 0);
}

TEST_F(OpsTest, GotoReachesTheFirstCommandWithTheNumber) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddGroup(0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->AddCommand(0, 0));
  doc->GetCommand(0, 0, 2)->CmdNo = 2;
  doc->GetCommand(0, 0, 0)->FailGoto = 2;
  doc->ResolveCommandJumps(0, 0);
  EXPECT_EQ(doc->GetCommand(0, 0, 0)->failLink, doc->GetCommand(0, 0, 1));
}

TEST_F(OpsTest, Renames) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddGroupList());
  ASSERT_TRUE(doc->AddSequence());
  ASSERT_TRUE(doc->AddSequence());
  EXPECT_TRUE(doc->RenameGroupList(0, "Group List1"));
  EXPECT_FALSE(doc->RenameGroupList(0, "Group List2"));
  EXPECT_FALSE(doc->RenameGroupList(5, "x"));
  EXPECT_TRUE(doc->RenameGroupList(1, std::string(40, 'n')));
  EXPECT_EQ(doc->GetGroupListName(1), std::string(31, 'n'));
  EXPECT_EQ(tree.Find(doc->GetGroupList(1)->node)->text, std::string(31, 'n'));
  notifier.log.clear();
  EXPECT_FALSE(doc->RenameSequence(1, "Sequence1"));
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 5"});
  EXPECT_EQ(doc->GetSequenceName(7), "Error");
  EXPECT_EQ(doc->GetGroupListName(7), "");
}

TEST_F(OpsTest, DescriptionsAreCutTo32) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddBACnet());
  EXPECT_FALSE(doc->SetBACnetObjectDesc(0, 3, "x"));  // no row 3 in use yet
  EXPECT_EQ(doc->GetBACnetObjectDesc(0, 3), "");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(doc->AddBACnetObject(0));
  EXPECT_TRUE(doc->SetBACnetObjectDesc(0, 3, std::string(40, 'x')));
  EXPECT_EQ(doc->GetBACnet(0)->desc[3].length, 32);
  EXPECT_EQ(doc->GetBACnetObjectDesc(0, 3), std::string(32, 'x'));
  EXPECT_FALSE(doc->SetBACnetObjectDesc(1, 0, "x"));
  ASSERT_TRUE(doc->AddModbusAdvance());
  EXPECT_FALSE(doc->SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  ASSERT_TRUE(doc->AddModbusAdvanceItem(0, 2));
  EXPECT_TRUE(doc->SetModbusAdvanceItemDesc(0, 2, 0, "x"));
  EXPECT_FALSE(doc->SetModbusAdvanceItemDesc(0, 4, 0, "x"));
}

TEST_F(OpsTest, DeleteModuleTakesItsMapAndNode) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->AddModule());
  ASSERT_TRUE(doc->AddModule());
  const TreeItem node = doc->GetModule(0)->node;
  ASSERT_NE(tree.Find(node), nullptr);
  doc->DeleteModule(0);
  EXPECT_EQ(tree.Find(node), nullptr);
  EXPECT_EQ(doc->GetModuleCount(), 1);
  EXPECT_EQ(doc->GetBACnetCount(), 1);
  EXPECT_EQ(doc->GetBACnetName(0), "BACnet2");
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
  ASSERT_TRUE(doc->AddModule());
  doc->GetModule(0)->Rack = 1;
  doc->GetModule(0)->Slot = 5;
  doc->RackTypes()[0] = 0;
  doc->Hardware(0, 4).used = 1;
  doc->Hardware(0, 6).used = 1;
  doc->RefreshSlotSummary();
  EXPECT_EQ(doc->RackSlotSummary(1, 5, 0), "BLX Device1");
  EXPECT_EQ(doc->CountUsedSlots(), 2);
  EXPECT_EQ(doc->CountEmptySlotNames(1, 0), 1);

  auto kesto = NewDoc(0);
  ASSERT_TRUE(kesto->AddModule());
  ASSERT_TRUE(kesto->AddSequence());
  kesto->GetModule(0)->Slot = 3;
  kesto->GetSequence(0)->Slot = 3;
  kesto->GetSequence(0)->Port = 2;
  kesto->RefreshSlotSummary();
  EXPECT_EQ(kesto->KestoSlotSummary(0)[2], "BLX Device1");
  EXPECT_EQ(kesto->KestoSlotSummary(3)[2], "Seq");
  EXPECT_EQ(kesto->KestoSlotSummary(2)[2], "");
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
  ASSERT_TRUE(doc->AddGroupList());
  doc->GetGroupList(0)->Slot = 3;
  doc->SetSelectedIndices(0, 0);
  doc->ReadSlotPortSettings();
  EXPECT_EQ(doc->PortSettings(), (std::array<std::int32_t, 6>{2, 0, 150, 0, 0, 0}));
}

}  // namespace
}  // namespace blxtest
