// Record images against byte strings assembled from their layouts, on the
// records and their images alone.
#include <gtest/gtest.h>

#include "brellix/core/record_serializers.h"
#include "platform/archive.h"
#include "support/bytes.h"
#include "support/record_parts.h"

namespace blxtest {
namespace {

using namespace blx;

// Builds small records through Edits(), has Images() turn them into bytes and compares these with
// strings put together field by field in Bytes. Multi-byte fields are written high byte first and
// names fill 32 bytes. Group list and sequence images end in a check value over all bytes before
// it, stored low byte first, which ReferenceCrc works out independently. These two kinds are also
// read back into a second record, to show that the bytes alone carry the content.
class RecordImagesTest : public PartsTest<RecordsProject> {};

// Writes a single group into a memory archive, without the length, list head and check value that
// BuildGroupListImage puts around the groups.
std::vector<std::uint8_t> GroupImage(RecordsProject& project, int gl, int g) {
  platform::ArchiveWriter w;
  BlxArchive ar(w);
  project.Images().SerializeGroup(ar, gl, g, 1);
  return w.Bytes();
}

TEST_F(RecordImagesTest, GroupImages) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  Bytes empty;
  // A group without content takes 42 bytes: id, name and four 16-bit fields.
  empty.u16be(1).text("Group1", 32).u16be(0).u16be(0).u16be(0).u16be(0);
  EXPECT_EQ(GroupImage(*project, 0, 0), empty.b);

  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->Edits().AddPacket(0, 0, 1));
  PacketMsg* item = project->Edits().AddPacketItem(0, 0, 1, 0);
  item->ItemClass = 1;
  item->ItemFormat = 1;
  item->Data = {1, 2, 3, 4, 5};
  item->DataLength = 5;
  Bytes one;
  // The two ones count the command and the TX packet; the zero after them stands for the missing
  // RX packets.
  one.u16be(1).text("Group1", 32).u16be(0).u16be(1).u16be(1).u16be(0);
  // The command's 20 bytes. The pair of twos holds the default success and failure actions.
  one.u16be(1).u8(0).u8(0).u8(0).u8(0).u16be(0).u16be(0).u8(2).u8(2).u16be(0).u16be(0).u16be(0).u16be(50);
  // The packet head ends with its item count and the byte size of its items: a 4-byte item head
  // plus 5 data bytes makes 9.
  one.text("TX Packet1", 32).u16be(1).u16be(9);
  one.u8(1).u8(1).u16be(5).u8(1).u8(2).u8(3).u8(4).u8(5);
  // 42 for the group, 20 for the command, 36 for the packet head and 9 for the item.
  ASSERT_EQ(one.b.size(), 107u);
  EXPECT_EQ(GroupImage(*project, 0, 0), one.b);
  // The item's length was written directly after the add, so it is the serializing above that
  // brought ItemBytes up to date.
  EXPECT_EQ(project->Records().Packets(0, 0, 1).Get(0)->ItemBytes, 9);
  // A group index outside the list writes nothing at all.
  EXPECT_TRUE(GroupImage(*project, 0, 5).empty());
}

TEST_F(RecordImagesTest, GroupListImageWithCheckValue) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  Bytes head;
  // The leading length counts the 32 + 2 + 2 bytes that follow it, but neither itself nor the
  // check value.
  head.u32be(36).text("Group List1", 32).u16be(1).u16be(0);
  // The check value covers the length field too, so it must be taken before its own two bytes are
  // appended.
  const std::uint16_t crc = ReferenceCrc(head.b);
  head.u8(crc & 0xFF).u8(crc >> 8);
  EXPECT_EQ(project->Images().BuildGroupListImage(0), head.b);
  // The image last built also stays available in the buffer.
  EXPECT_EQ(project->Images().GroupListImageBuffer(), head.b);

  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddGroup(0));
  const auto image = project->Images().BuildGroupListImage(0);
  ASSERT_EQ(image.size(), 4u + 36 + 42 + 42 + 2);
  // The lowest byte of the big-endian length: 36 for the list head plus two groups of 42, 120 in
  // all.
  EXPECT_EQ(image[3], 36 + 84);
  project->Edits().UpdateGroupListSize(0);
  // ByteSize counts the groups alone and leaves out the 36 bytes of the list head.
  EXPECT_EQ(project->Records().GroupLists().Get(0)->ByteSize, 84);
}

TEST_F(RecordImagesTest, GroupListImageReadsBackIntoAnotherList) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Edits().AddGroup(0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  ASSERT_TRUE(project->Edits().AddCommand(0, 0));
  // The jump is stored as a command number. Reading the image must turn number 2 into a pointer to
  // the second command of the new list, which failLink shows below.
  project->Records().Commands(0, 0).Get(0)->FailGoto = 2;
  const auto image = project->Images().BuildGroupListImage(0);
  ASSERT_TRUE(project->Edits().AddGroupList());
  ASSERT_TRUE(project->Images().ReadGroupListImage(image, 1));
  // The name comes from the image, even though list 0 already has the same one.
  EXPECT_EQ(project->Records().GroupLists().Name(1), "Group List1");
  ASSERT_EQ(project->Records().Groups(1).Count(), 1);
  EXPECT_EQ(project->Records().Commands(1, 0).Get(0)->failLink, project->Records().Commands(1, 0).Get(1));
  // A cut image adds nothing.
  std::vector<std::uint8_t> cut(image.begin(), image.end() - 10);
  // The 10 missing bytes are the check value and the last 8 bytes of the second command.
  EXPECT_FALSE(project->Images().ReadGroupListImage(cut, 1));
  EXPECT_EQ(project->Records().Groups(1).Count(), 1);
}

TEST_F(RecordImagesTest, SequenceImage) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddSequence());
  Bytes empty;
  // Unlike a group list image, this one has no length in front; it starts with the number of
  // entries.
  empty.u16be(0).text("Sequence1", 32);
  std::uint16_t crc = ReferenceCrc(empty.b);
  empty.u8(crc & 0xFF).u8(crc >> 8);
  EXPECT_EQ(project->Images().BuildSequenceImage(0), empty.b);

  // The two bytes of 0x102 differ, so a swapped byte order would show in the image.
  ASSERT_TRUE(project->Edits().AddSequenceGroup(0, 3, 0x102));
  Bytes one;
  one.u16be(1).text("Sequence1", 32).u16be(3).u16be(0x102);
  crc = ReferenceCrc(one.b);
  one.u8(crc & 0xFF).u8(crc >> 8);
  EXPECT_EQ(project->Images().BuildSequenceImage(0), one.b);

  ASSERT_TRUE(project->Edits().AddSequence());
  ASSERT_TRUE(project->Images().ReadSequenceImage(one.b, 1));
  EXPECT_EQ(project->Records().Sequences().Name(1), "Sequence1");
  ASSERT_EQ(project->Records().SequenceEntries(1).Count(), 1);
  EXPECT_EQ(project->Records().GetSequenceErrorGroup(1, 0), 0x102);
}

TEST_F(RecordImagesTest, BACnetImages) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddBACnet());
  Bytes empty;
  empty.text("BACnet1", 32).u16be(0);
  EXPECT_EQ(project->Images().BuildBACnetObjectImage(0), empty.b);

  ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  ASSERT_TRUE(project->Edits().AddBACnetObject(0));
  // The description must not appear in the object image; it is written separately further down.
  ASSERT_TRUE(project->Records().SetBACnetObjectDesc(0, 0, "A"));
  Bytes rows;
  rows.text("BACnet1", 32).u16be(2);
  rows.u8(0).u8(0).u16be(0).u16be(600).u16be(1).zeros(8);
  // The second row continues the first: start 0 + 1, and PLC start 600 + 1 + 1 = 602 because type
  // 0 skips a register.
  rows.u8(0).u8(0).u16be(1).u16be(602).u16be(1).zeros(8);
  EXPECT_EQ(project->Images().BuildBACnetObjectImage(0), rows.b);

  platform::ArchiveWriter w;
  BlxArchive ar(w);
  project->Images().SerializeBACnetDescriptions(ar, 0);
  // Each row gives a length byte and its text, so the second row, which has no description, is a
  // single zero.
  EXPECT_EQ(w.Bytes(), (std::vector<std::uint8_t>{0x01, 0x41, 0x00}));
}

TEST_F(RecordImagesTest, ModuleParameterImageCarriesTheName) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddModule());
  const auto image = project->Images().BuildModuleParamImage(0);
  // 128 parameter words of two bytes each, high byte first, so word 0 with its 247 fills bytes 0
  // and 1.
  ASSERT_EQ(image.size(), 256u);
  EXPECT_EQ(image[0], 0);
  EXPECT_EQ(image[1], 247);
  EXPECT_EQ(std::string(image.begin() + 180, image.begin() + 191), "BLX Device1");
  // Word 108 begins at byte 2 x 108 = 216.
  EXPECT_EQ(image[216], 0x00);
  EXPECT_EQ(image[217], 0x01);  // network number 0x00010000, big-endian
}

TEST_F(RecordImagesTest, ModbusAdvanceDescriptionImage) {
  auto project = NewProject();
  ASSERT_TRUE(project->Edits().AddModbusAdvance());
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 2));
  ASSERT_TRUE(project->Edits().AddModbusAdvanceItem(0, 2));
  ASSERT_TRUE(project->Records().SetModbusAdvanceItemDesc(0, 2, 1, "xy"));
  platform::ArchiveWriter w;
  BlxArchive ar(w);
  // The table index comes before the set's index here, the reverse of AddModbusAdvanceItem.
  project->Images().SerializeModbusAdvanceTable(ar, 2, 0);
  // There is no table 4, so this call must add no bytes to those of table 2.
  project->Images().SerializeModbusAdvanceTable(ar, 4, 0);
  EXPECT_EQ(w.Bytes(), (std::vector<std::uint8_t>{0x00, 0x02, 'x', 'y'}));
}

}  // namespace
}  // namespace blxtest
