// Copy and paste through the clipboard stream, on the records and their
// clipboard streams alone.
#include <gtest/gtest.h>

#include "brellix/core/project_file.h"
#include "support/bytes.h"
#include "support/record_parts.h"

namespace blxtest {
namespace {

using namespace blx;

// Drives copy and paste on a bare RecordsProject: a test builds records through Edits(),
// CopyToClipboard writes the chosen rows to the fixture's clipboard as a format name and a byte
// stream, and PasteItems reads that stream back into the same project. The clipboard, the notifier
// log and the tree belong to the fixture, so a test can swap the bytes between copy and paste, and
// has to clear the log before the step whose messages it compares.
class ClipboardStreamsTest : public PartsTest<RecordsProject> {
 protected:
  // Pastes under the format name that belongs to the type, so the two cannot disagree. The indexes
  // name the owner to paste into: list and group for commands and packets, list and -1 for groups,
  // -1 and the item set for table rows. The read-error result is not asked for here; the
  // broken-stream tests call PasteItems themselves to get it.
  bool Paste(RecordsProject& project, int type, int first, int second) {
    return project.ClipboardCopies().PasteItems(ClipboardFormatName(type), first, second, type);
  }
};

TEST_F(ClipboardStreamsTest, FormatNames) {
  // The numbers jump from 5 to 9. Both directions are checked, because a type has to come back
  // from the name that its copy wrote.
  const std::pair<int, const char*> names[] = {
      {1, "TYPE_GROUP_LIST"}, {2, "TYPE_GROUP"},     {3, "TYPE_COMMAND"},   {4, "TYPE_TX_PACKET"},
      {5, "TYPE_RX_PACKET"},  {9, "TYPE_MODADV"},    {10, "TYPE_MODADV_RB"}, {11, "TYPE_MODADV_RW"},
      {12, "TYPE_MODADV_WB"}, {13, "TYPE_MODADV_WW"}, {14, "TYPE_BACNET"},   {15, "TYPE_BACNET_RW"}};
  for (const auto& [type, name] : names) {
    EXPECT_EQ(ClipboardFormatName(type), name);
    EXPECT_EQ(PasteTypeOfFormat(name), type);
  }
}

TEST_F(ClipboardStreamsTest, CommandStreamBytes) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteCommand, 0, 0, {0}));
  Bytes expected;
  // The stream opens with the element count in little-endian order, while the 16-bit fields of an
  // element are big-endian. One command takes 2 + 4 + 4 + 2 + 8 = 20 bytes, so the whole stream
  // has 22. The test sets no field itself, so a changed default in AddCommand breaks this as
  // surely as a changed layout.
  expected.u16le(1).u16be(1).u8(0).u8(0).u8(0).u8(0).u16be(0).u16be(0).u8(2).u8(2).u16be(0).u16be(0).u16be(0).u16be(50);
  EXPECT_EQ(clipboard.format, "TYPE_COMMAND");
  EXPECT_EQ(clipboard.bytes, expected.b);
}

TEST_F(ClipboardStreamsTest, GroupListCopyGetsNewNameIdsAndNoSlot) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Records().GroupLists().Rename(0, "GL"));
  // Rack and Slot get values other than 0 so that the zeros expected on the copy show a reset and
  // not fields that were never set.
  project->Records().GroupLists().Get(0)->Rack = 2;
  project->Records().GroupLists().Get(0)->Slot = 3;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddGroup(0));
  // The source ids 9 and 7 do not follow the row order, so the 1, 2, 3 checked below can come only
  // from renumbering in the paste.
  ASSERT_TRUE(project->Records().SetGroupId(0, 0, 9));
  ASSERT_TRUE(project->Records().SetGroupId(0, 1, 7));
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroupList, -1, -1, {0}));
  ASSERT_TRUE(Paste(*project, kPasteGroupList, -1, -1));
  ASSERT_EQ(project->Records().GroupLists().Count(), 2);
  EXPECT_EQ(project->Records().GroupLists().Name(1), "GL1");
  EXPECT_EQ(project->Records().GroupLists().Get(1)->Rack, 0);
  EXPECT_EQ(project->Records().GroupLists().Get(1)->Slot, 0);
  ASSERT_EQ(project->Records().Groups(1).Count(), 3);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(project->Records().GetGroupId(1, g), g + 1);
  EXPECT_EQ(project->Records().Groups(1).Name(0), "Group1");
  // The node kept in the record must be one the tree knows; otherwise the pasted group would exist
  // as a record without a tree item.
  EXPECT_NE(tree.Find(project->Records().Groups(1).Get(2)->node), nullptr);
  EXPECT_TRUE(project->IsModified());
}

TEST_F(ClipboardStreamsTest, PastedNamesCount) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Records().Groups(0).Rename(0, "G"));
  // Listing row 0 twice writes it twice, so the paste has to make two names, G1 and G2, out of
  // one.
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0, 0}));
  ASSERT_TRUE(Paste(*project, kPasteGroup, 0, -1));
  EXPECT_EQ(project->Records().Groups(0).Name(1), "G1");
  EXPECT_EQ(project->Records().Groups(0).Name(2), "G2");

  // Packets: one counter per paste.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(project->Records().RenamePacket(0, 0, 1, 0, "P"));
  ASSERT_TRUE(project->Records().RenamePacket(0, 0, 1, 1, "P1"));
  ASSERT_TRUE(project->Records().RenamePacket(0, 0, 1, 2, "Q"));
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteTxPacket, 0, 0, {0, 2}));
  ASSERT_TRUE(Paste(*project, kPasteTxPacket, 0, 0));
  // The counter starts at 1 and does not go back between elements: P1 is taken, so P becomes P2,
  // and Q carries on with 3 although Q1 is free.
  EXPECT_EQ(project->Records().Packets(0, 0, 1).Name(3), "P2");
  EXPECT_EQ(project->Records().Packets(0, 0, 1).Name(4), "Q3");
  // The owner's stored TxCount has to follow the paste: 3 packets were there and 2 came in.
  EXPECT_EQ(project->Records().Groups(0).Get(0)->TxCount, 5);
}

TEST_F(ClipboardStreamsTest, CommandLimitStopsThePaste) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  // Copied while the group has one command. The stream keeps its three elements however many
  // commands are added afterwards.
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteCommand, 0, 0, {0, 0, 0}));
  // Starting at 1 counts the command already there, so the group ends up with 999 and has room for
  // just one of the three.
  for (int i = 1; i < 999; ++i) ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  notifier.log.clear();
  // Reaching the limit is not a failed paste: the result is true, the command that fits stays, and
  // one message gives the limit instead of one for each refused element.
  ASSERT_TRUE(Paste(*project, kPasteCommand, 0, 0));
  EXPECT_EQ(project->Records().Commands(0, 0).Count(), 1000);
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 15 1000"});
  // Pasted commands keep their numbers.
  EXPECT_EQ(project->Records().GetCommandNo(0, 0, 999), 1);
}

TEST_F(ClipboardStreamsTest, BACnetRowsAndTableRows) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  ASSERT_TRUE(project->Edits().AddBACnet());
  ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  // The same row is listed 40 times and each listing counts as an element, so a single object is
  // enough to produce 40 rows in the other entry.
  std::vector<int> rows(40, 0);
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteBACnetRow, 0, -1, rows));
  ASSERT_TRUE(Paste(*project, kPasteBACnetRow, 1, -1));
  EXPECT_EQ(project->Records().GetBACnetObjectCount(1), 40);

  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 1));
  ASSERT_EQ(project->Records().ModbusAdvances().Get(0)->tables[1].StateRegister, 516);
  // The source holds 516, so the target is moved to 600 first; otherwise finding 516 after the
  // paste would not show that the table's StateRegister travels with its rows.
  project->Records().ModbusAdvances().Get(1)->tables[1].StateRegister = 600;
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteModAdvRw, -1, 0, {0}));
  // For a table paste the item set is the second index, and the type picks the table:
  // kPasteModAdvRw works on tables[1].
  ASSERT_TRUE(Paste(*project, kPasteModAdvRw, -1, 1));
  EXPECT_EQ(project->Records().ModbusAdvances().Get(1)->tables[1].StateRegister, 516);
  EXPECT_EQ(project->Records().GetModbusAdvanceItemCount(1, 1), 1);
  EXPECT_EQ(project->Records().ModbusAdvances().Get(1)->tables[1].Enabled[0], 1);
}

TEST_F(ClipboardStreamsTest, ItemSetLimit) {
  auto project = NewProject(0);
  // 15 sets leave room for one of the three that are copied, so the paste ends at 16 with a single
  // message.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteModAdv, -1, -1, {0, 1, 2}));
  notifier.log.clear();
  ASSERT_TRUE(Paste(*project, kPasteModAdv, -1, -1));
  EXPECT_EQ(project->Records().ModbusAdvances().Count(), 16);
  EXPECT_EQ(project->Records().ModbusAdvances().Name(15), "Modbus16");
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 13 16"});
}

TEST_F(ClipboardStreamsTest, WhatIsOnTheClipboardDecides) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  project->SetModifiedFlag(false);
  // No group has been copied, so nothing is found under this format name: the paste returns false
  // and must leave the modified flag alone.
  EXPECT_FALSE(Paste(*project, kPasteGroup, 0, -1));
  EXPECT_FALSE(project->IsModified());
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteBACnet, -1, -1, {0}));
  // For this type the stream is only the count, 1 in little-endian order, with no element bytes
  // behind it.
  EXPECT_EQ(clipboard.bytes, (std::vector<std::uint8_t>{1, 0}));
  project->SetModifiedFlag(false);
  // Nothing is added, as the unchanged count shows, yet the paste returns true and marks the
  // project modified. Finding the format decides that, not the number of elements added.
  ASSERT_TRUE(Paste(*project, kPasteBACnet, 0, -1));
  EXPECT_EQ(project->Records().BACnets().Count(), 1);
  EXPECT_TRUE(project->IsModified());
}

TEST_F(ClipboardStreamsTest, BudgetFailureBeforeTheFirstElementStillMarksModified) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0}));
  // The item goes in after the copy, so the stream still holds the small group while the list is
  // already over the limit: 42 for the group head, 36 for the packet head and 4 + 30700 for the
  // item make 30782 against 30720.
  project->Edits().AddPacketItem(0, 0, 1, 0)->DataLength = 30700;
  project->SetModifiedFlag(false);
  notifier.log.clear();
  ASSERT_TRUE(Paste(*project, kPasteGroup, 0, -1));
  EXPECT_EQ(project->Records().Groups(0).Count(), 1);
  EXPECT_TRUE(project->IsModified());
  EXPECT_EQ(notifier.log, std::vector<std::string>{"message 45 30720"});
}

// The budget a paste checks before each element counts what the paste added
// before it: of five elements copied into a list 3 elements short of the
// 30720 bytes, three go in (the third ends at exactly 30720), the fourth is
// refused, and the list's stored size is the one the last check saw.
TEST_F(ClipboardStreamsTest, APasteStopsAtTheBudgetCountingWhatItAdded) {
  struct Case {
    const char* name;
    // The row is the source row that is copied five times. For packets and groups it is 1, the
    // empty one, because row 0 carries the large item and would not have the size given in bytes.
    int type, first, second, row;
    int bytes;  // one element's image: a command, an empty packet, an empty group
  } cases[] = {
      {"commands", kPasteCommand, 0, 0, 0, 20},
      {"TX packets", kPasteTxPacket, 0, 0, 1, 36},
      {"groups", kPasteGroup, 0, -1, 1, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto project = NewProject();
    ASSERT_TRUE(project->Edits().AddGroupList());
    ASSERT_TRUE(project->Edits().AddGroup(0));
    ASSERT_TRUE(project->Edits().AddGroup(0));
    ASSERT_TRUE(project->Edits().AddCommand(0, 0));
    ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
    ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
    // Two group heads (84), a command (20), two packet heads (72) and an item
    // head (4) besides its data.
    const int size = kGroupListBudget - 3 * c.bytes;
    // For commands size is 30720 - 60 = 30660 and DataLength 30480, which with the 180 bytes of
    // heads makes 30660 again. Packets give 30432 and groups 30414, so the cast to 16 bits loses
    // nothing.
    project->Edits().AddPacketItem(0, 0, 1, 0)->DataLength = static_cast<std::uint16_t>(size - 180);
    ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(c.type, c.first, c.second, {c.row, c.row, c.row, c.row, c.row}));
    // The test compares a difference because the setup leaves different numbers behind: one
    // command, two groups and two packets.
    const int before = c.type == kPasteCommand  ? project->Records().Commands(0, 0).Count()
                       : c.type == kPasteGroup ? project->Records().Groups(0).Count()
                                               : project->Records().Packets(0, 0, 1).Count();
    notifier.log.clear();
    ASSERT_TRUE(Paste(*project, c.type, c.first, c.second));
    const int after = c.type == kPasteCommand  ? project->Records().Commands(0, 0).Count()
                      : c.type == kPasteGroup ? project->Records().Groups(0).Count()
                                              : project->Records().Packets(0, 0, 1).Count();
    EXPECT_EQ(after - before, 3);
    EXPECT_EQ(notifier.log, std::vector<std::string>{"message 45 30720"});
    EXPECT_EQ(project->Records().GroupLists().Get(0)->ByteSize, 30720);
  }
}

// A paste is all or nothing: a stream that breaks off, at its first
// element, half-way or in its last one, adds nothing, leaves the tree and
// the modified flag as they were, and says so.
TEST_F(ClipboardStreamsTest, BrokenStreamsAddNothing) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0, 0, 0, 0}));
  // Kept aside because each case overwrites clipboard.bytes and the last paste needs the uncut
  // stream.
  const std::vector<std::uint8_t> whole = clipboard.bytes;
  // After the 2-byte count the four groups take equal shares: a 42-byte head and one 20-byte
  // command each, so element is 62 and the whole stream has 250 bytes.
  const std::size_t element = (whole.size() - 2) / 4;
  // A group claiming 1000 commands cannot come from a copy: refused whole.
  Bytes claim;
  // All 20000 bytes for the claimed commands follow the head, so this stream is not short; what
  // gets it refused is the count.
  claim.u16le(1).u16be(1).text("Big", 32).u16be(0).u16be(1000).u16be(0).u16be(0);
  claim.zeros(1000 * 20);
  // The cuts leave 2 + 31 = 33, 2 + 124 + 3 = 129 and 249 bytes, while the count at the front
  // still says 4. The second one ends three bytes into the third group, so two complete groups
  // come before the break.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"first element", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 2 + element / 2)},
      {"half-way", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 2 + 2 * element + 3)},
      {"last byte", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1)},
      {"a claim no copy makes", claim.b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project->SetModifiedFlag(false);
    // The stored image of the project is compared besides the group count, so a change inside an
    // existing record is caught too.
    const auto saved = StoreProject(project->Records());
    const std::string treeBefore = tree.Dump();
    notifier.log.clear();
    clipboard.bytes = c.bytes;
    bool readError = false;
    // The break is reported twice, by the false result and through readError, which starts as
    // false so that true can come only from this call.
    EXPECT_FALSE(project->ClipboardCopies().PasteItems("TYPE_GROUP", 0, -1, kPasteGroup, &readError));
    EXPECT_TRUE(readError);
    EXPECT_EQ(project->Records().Groups(0).Count(), 1);
    EXPECT_EQ(StoreProject(project->Records()), saved);
    EXPECT_EQ(tree.Dump(), treeBefore);
    EXPECT_FALSE(project->IsModified());
    ASSERT_EQ(notifier.log.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(notifier.log[0].rfind("file-error clipboard", 0), 0u);
  }
  // The whole stream adds all four.
  clipboard.bytes = whole;
  EXPECT_TRUE(project->ClipboardCopies().PasteItems("TYPE_GROUP", 0, -1, kPasteGroup));
  EXPECT_EQ(project->Records().Groups(0).Count(), 5);
}

// Every kind of paste is all or nothing when its stream breaks off in its
// last element, after the elements before it were read: the records, their
// tree items, the owners' counts and the filled rows stay as they were.
TEST_F(ClipboardStreamsTest, EveryKindOfPasteAddsNothingFromABrokenStream) {
  // One project serves all the kinds. As each failed paste must leave it unchanged, every case
  // starts from the same records.
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 2));
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 2));
  ASSERT_TRUE(project->Edits().AddBACnet());
  ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  struct Case {
    const char* name;
    int type, first, second;
  } cases[] = {
      {"group lists", kPasteGroupList, -1, -1}, {"groups", kPasteGroup, 0, -1},
      {"commands", kPasteCommand, 0, 0},        {"TX packets", kPasteTxPacket, 0, 0},
      {"RX packets", kPasteRxPacket, 0, 0},     {"item sets", kPasteModAdv, -1, 0},
      {"write bit rows", kPasteModAdvWb, -1, 0}, {"BACnet rows", kPasteBACnetRow, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(c.type, c.first, c.second, {0, 0, 0}));
    // Three copies of row 0 less one byte: two complete elements stand before the cut one, and
    // neither may remain.
    clipboard.bytes.pop_back();
    project->SetModifiedFlag(false);
    const auto saved = StoreProject(project->Records());
    const std::string treeBefore = tree.Dump();
    // Looks the group up anew at each call instead of keeping a reference across the paste. These
    // counters are fields of their own beside the record lists, so they are compared separately.
    const auto counts = [&] {
      const Group& g = *project->Records().Groups(0).Get(0);
      return std::vector<int>{g.CommandCount, g.TxCount, g.RxCount, project->Records().GroupLists().Get(0)->ByteSize};
    };
    const std::vector<int> countsBefore = counts();
    notifier.log.clear();
    bool readError = false;
    EXPECT_FALSE(project->ClipboardCopies().PasteItems(ClipboardFormatName(c.type), c.first, c.second, c.type,
                                                       &readError));
    EXPECT_TRUE(readError);
    EXPECT_EQ(StoreProject(project->Records()), saved);
    EXPECT_EQ(tree.Dump(), treeBefore);
    EXPECT_EQ(counts(), countsBefore);
    EXPECT_FALSE(project->IsModified());
    ASSERT_EQ(notifier.log.size(), 1u);
    EXPECT_EQ(notifier.log[0].rfind("file-error clipboard", 0), 0u);
  }
}

}  // namespace
}  // namespace blxtest
