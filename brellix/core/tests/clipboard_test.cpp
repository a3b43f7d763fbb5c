// Copy and paste through the clipboard stream.
#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

// Runs copy and paste through a whole CBrellixDoc: records made with Edits() are written to the
// fixture's clipboard by ClipboardCopies(), read back into the same document and checked through
// Records(). The stream and the messages stay visible in the fixture's clipboard and notifier, and
// a test may replace the bytes between the two steps. A paste stopped by a limit or by the budget
// still counts as carried out and leaves a message; one whose format is not on the clipboard
// returns false.
class ClipboardTest : public DocFixture {
 protected:
  // The indexes say where to paste and depend on the type: list and group, list and -1, or -1 and
  // an item set. True does not mean that an element was added; a paste stopped before its first
  // element returns it as well.
  bool Paste(CBrellixDoc& doc, int type, int first, int second) {
    return doc.ClipboardCopies().PasteItems(ClipboardFormatName(type), first, second, type);
  }
};

TEST_F(ClipboardTest, FormatNames) {
  // Each pair is checked both ways: the copy needs the name of a type, and a reader of the
  // clipboard needs the type of a name.
  const std::pair<int, const char*> names[] = {
      {1, "TYPE_GROUP_LIST"}, {2, "TYPE_GROUP"},     {3, "TYPE_COMMAND"},   {4, "TYPE_TX_PACKET"},
      {5, "TYPE_RX_PACKET"},  {9, "TYPE_MODADV"},    {10, "TYPE_MODADV_RB"}, {11, "TYPE_MODADV_RW"},
      {12, "TYPE_MODADV_WB"}, {13, "TYPE_MODADV_WW"}, {14, "TYPE_BACNET"},   {15, "TYPE_BACNET_RW"}};
  for (const auto& [type, name] : names) {
    EXPECT_EQ(ClipboardFormatName(type), name);
    EXPECT_EQ(PasteTypeOfFormat(name), type);
  }
}

TEST_F(ClipboardTest, CommandStreamBytes) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteCommand, 0, 0, {0}));
  Bytes expected;
  // Behind the little-endian count stands one command of 20 bytes with big-endian words. The twos
  // and the final 50 are what AddCommand fills in, since nothing here sets a field.
  expected.u16le(1).u16be(1).u8(0).u8(0).u8(0).u8(0).u16be(0).u16be(0).u8(2).u8(2).u16be(0).u16be(0).u16be(0).u16be(50);
  EXPECT_EQ(clipboard.format, "TYPE_COMMAND");
  EXPECT_EQ(clipboard.bytes, expected.b);
}

TEST_F(ClipboardTest, GroupListCopyGetsNewNameIdsAndNoSlot) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Records().RenameGroupList(0, "GL"));
  // Without these values the zeros expected on the copy would hold even if the paste carried Rack
  // and Slot over.
  doc->Records().GetGroupList(0)->Rack = 2;
  doc->Records().GetGroupList(0)->Slot = 3;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddGroup(0));
  // Only the first two ids are changed, to values out of row order; the groups of the copy must
  // still be numbered 1 to 3.
  ASSERT_TRUE(doc->Records().SetGroupId(0, 0, 9));
  ASSERT_TRUE(doc->Records().SetGroupId(0, 1, 7));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteGroupList, -1, -1, {0}));
  ASSERT_TRUE(Paste(*doc, kPasteGroupList, -1, -1));
  ASSERT_EQ(doc->Records().GetGroupListCount(), 2);
  EXPECT_EQ(doc->Records().GetGroupListName(1), "GL1");
  EXPECT_EQ(doc->Records().GetGroupList(1)->Rack, 0);
  EXPECT_EQ(doc->Records().GetGroupList(1)->Slot, 0);
  ASSERT_EQ(doc->Records().GetGroupCount(1), 3);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(doc->Records().GetGroupId(1, g), g + 1);
  EXPECT_EQ(doc->Records().GetGroupName(1, 0), "Group1");
  // The record's node leads to its tree item, so a node the tree cannot find would mean that the
  // last pasted group is not shown there.
  EXPECT_NE(tree.Find(doc->Records().GetGroup(1, 2)->node), nullptr);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ClipboardTest, PastedNamesCount) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Records().RenameGroup(0, 0, "G"));
  // Both elements carry the name G, and the paste has to tell them apart itself: G1, then G2.
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0, 0}));
  ASSERT_TRUE(Paste(*doc, kPasteGroup, 0, -1));
  EXPECT_EQ(doc->Records().GetGroupName(0, 1), "G1");
  EXPECT_EQ(doc->Records().GetGroupName(0, 2), "G2");

  // Packets: one counter per paste.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(doc->Records().RenamePacket(0, 0, 1, 0, "P"));
  ASSERT_TRUE(doc->Records().RenamePacket(0, 0, 1, 1, "P1"));
  ASSERT_TRUE(doc->Records().RenamePacket(0, 0, 1, 2, "Q"));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteTxPacket, 0, 0, {0, 2}));
  ASSERT_TRUE(Paste(*doc, kPasteTxPacket, 0, 0));
  // Number 1 meets the existing P1, so the first packet gets 2. The numbering runs on for the next
  // packet, which is why that becomes Q3 and not Q1.
  EXPECT_EQ(doc->Records().GetPacketName(0, 0, 1, 3), "P2");
  EXPECT_EQ(doc->Records().GetPacketName(0, 0, 1, 4), "Q3");
  EXPECT_EQ(doc->Records().GetGroup(0, 0)->TxCount, 5);
}

TEST_F(ClipboardTest, CommandLimitStopsThePaste) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteCommand, 0, 0, {0, 0, 0}));
  // 998 more commands bring the group to 999. The first of the three in the stream makes 1000 and
  // the second meets the limit.
  for (int i = 1; i < 999; ++i) ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  // Drops whatever was logged while the group was filled, since the whole log is compared below.
  notifier.log.clear();
  ASSERT_TRUE(Paste(*doc, kPasteCommand, 0, 0));
  EXPECT_EQ(doc->Records().GetCommandCount(0, 0), 1000);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 15 1000"});
  // Pasted commands keep their numbers.
  EXPECT_EQ(doc->Records().GetCommandNo(0, 0, 999), 1);
}

TEST_F(ClipboardTest, BACnetRowsAndTableRows) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddBACnet());
  ASSERT_TRUE(doc->Edits().AddBACnet());
  ASSERT_TRUE(doc->Edits().AddBACnetObject(0));
  // Row 0 forty times over: repeated rows are written as often as they are listed.
  std::vector<int> rows(40, 0);
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteBACnetRow, 0, -1, rows));
  ASSERT_TRUE(Paste(*doc, kPasteBACnetRow, 1, -1));
  EXPECT_EQ(doc->Records().GetBACnetObjectCount(1), 40);

  ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  ASSERT_TRUE(doc->Edits().AddModbusAdvanceItem(0, 1));
  ASSERT_EQ(doc->Records().GetModbusAdvance(0)->tables[1].StateRegister, 516);
  // Sets the target apart from the 516 of the source, so that the paste has a value to overwrite.
  doc->Records().GetModbusAdvance(1)->tables[1].StateRegister = 600;
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteModAdvRw, -1, 0, {0}));
  ASSERT_TRUE(Paste(*doc, kPasteModAdvRw, -1, 1));
  EXPECT_EQ(doc->Records().GetModbusAdvance(1)->tables[1].StateRegister, 516);
  EXPECT_EQ(doc->Records().GetModbusAdvanceItemCount(1, 1), 1);
  EXPECT_EQ(doc->Records().GetModbusAdvance(1)->tables[1].Enabled[0], 1);
}

TEST_F(ClipboardTest, ItemSetLimit) {
  auto doc = NewDoc(0);
  // Of the three copied sets only one fits after these 15, as the paste stops at 16 and drops the
  // rest.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(doc->Edits().AddModbusAdvance());
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteModAdv, -1, -1, {0, 1, 2}));
  notifier.log.clear();
  ASSERT_TRUE(Paste(*doc, kPasteModAdv, -1, -1));
  EXPECT_EQ(doc->Records().GetModbusAdvanceCount(), 16);
  EXPECT_EQ(doc->Records().GetModbusAdvanceName(15), "Modbus16");
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 13 16"});
}

TEST_F(ClipboardTest, WhatIsOnTheClipboardDecides) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddBACnet());
  doc->SetModifiedFlag(false);
  EXPECT_FALSE(Paste(*doc, kPasteGroup, 0, -1));
  EXPECT_FALSE(doc->IsModified());
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteBACnet, -1, -1, {0}));
  // A count with no element behind it. The paste below therefore adds no entry, but it marks the
  // document modified all the same.
  EXPECT_EQ(clipboard.bytes, (std::vector<std::uint8_t>{1, 0}));
  doc->SetModifiedFlag(false);
  ASSERT_TRUE(Paste(*doc, kPasteBACnet, 0, -1));
  EXPECT_EQ(doc->Records().GetBACnetCount(), 1);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ClipboardTest, BudgetFailureBeforeTheFirstElementStillMarksModified) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0}));
  // Added after the copy, so only the list grows and not the stream. With its heads the list now
  // has 42 + 36 + 4 + 30700 = 30782 bytes, over the 30720 of the message before anything is
  // pasted.
  doc->Edits().AddPacketItem(0, 0, 1, 0)->DataLength = 30700;
  doc->SetModifiedFlag(false);
  notifier.log.clear();
  ASSERT_TRUE(Paste(*doc, kPasteGroup, 0, -1));
  EXPECT_EQ(doc->Records().GetGroupCount(0), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 45 30720"});
}

TEST_F(ClipboardTest, BrokenStreamsKeepWhatWasAdded) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Edits().AddGroupList());
  ASSERT_TRUE(doc->Edits().AddGroup(0));
  ASSERT_TRUE(doc->Edits().AddCommand(0, 0));
  ASSERT_TRUE(doc->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0, 0}));
  std::vector<std::uint8_t> bytes = clipboard.bytes;
  // The count and two groups of 62 bytes make 126. One byte less leaves the first group whole and
  // cuts the second inside its command.
  bytes.pop_back();
  clipboard.bytes = bytes;
  bool readError = false;
  // The result and readError say different things: true because the paste was carried out as far
  // as the stream went, readError because the stream broke off.
  ASSERT_TRUE(doc->ClipboardCopies().PasteItems("TYPE_GROUP", 0, -1, kPasteGroup, &readError));
  EXPECT_TRUE(readError);
  EXPECT_EQ(doc->Records().GetGroupCount(0), 2);  // the first pasted group stays, the cut one is not added

  // A group claiming 1000 commands adds nothing of itself.
  Bytes claim;
  claim.u16le(1).u16be(1).text("Big", 32).u16be(0).u16be(1000).u16be(0).u16be(0);
  // The 1000 command images of 20 bytes are all there, so the claimed count stops this paste and
  // not a missing byte.
  claim.zeros(1000 * 20);
  clipboard.bytes = claim.b;
  ASSERT_TRUE(doc->ClipboardCopies().PasteItems("TYPE_GROUP", 0, -1, kPasteGroup, &readError));
  EXPECT_TRUE(readError);
  EXPECT_EQ(doc->Records().GetGroupCount(0), 2);
}

}  // namespace
}  // namespace blxtest
