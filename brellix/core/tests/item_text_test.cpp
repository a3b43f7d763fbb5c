// Packet item, packet and conversion texts.
#include <gtest/gtest.h>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Data = std::vector<std::uint8_t>;

// One 7-byte register descriptor: mode, V (big-endian), two unused bytes, W.
Data Descriptor(int mode, int v = 0, int w = 0) {
  // V goes in high byte first at offsets 1 and 2, W at offsets 5 and 6, and each keeps its low 16
  // bits. Descriptor(1, 0, 10) is 01 00 00 00 00 00 0A, and a W of 65535 fills both of its bytes
  // with FF.
  return {static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 0, 0,
          static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)};
}

// A variable item's data is two descriptors back to back, 14 bytes in all, with the order deciding
// which one prints first.
Data Variable(const Data& a, const Data& b) {
  Data d = a;
  d.insert(d.end(), b.begin(), b.end());
  return d;
}

class ItemTextTest : public DocFixture {};

TEST_F(ItemTextTest, ItemTexts) {
  auto doc = NewDoc();
  struct Case {
    int kind, cls, format;
    Data data;
    std::string text;
  };
  // In the "#(R(I1 [5]), 2)" row, mode 3 with V 5 gives R(I1 [5]) and mode 1 with W 2 gives the
  // plain 2. The kind matters too: a second descriptor of mode 13 prints nothing for kind 1 but *
  // for kind 2. Class 1 with format 4 gives an empty text, not the "<? ...>" form, which shows
  // class and format in hex, then a bar and the data if there is any.
  const Case cases[] = {
      {1, 1, 1, {0x01, 0xAB}, "[01AB]"},
      {1, 3, 2, {'A', 'b'}, "\"Ab\""},
      {1, 1, 3, {0x02, 0x03}, "STX + ETX"},
      {1, 1, 3, {0x7F}, "DEL"},
      {1, 1, 4, {0x01}, ""},
      {1, 2, 1, Variable(Descriptor(3, 5), Descriptor(1, 0, 2)), "#(R(I1 [5]), 2)"},
      {2, 4, 4, Variable(Descriptor(13), Descriptor(1, 0, 10)), "#!(*, 10)"},
      {2, 2, 2, Variable(Descriptor(12, 7), Descriptor(7, 9)), "$(W(D Register [7]), R(D Register [9]))"},
      {2, 2, 0, Variable(Descriptor(8, 0, 65535), Descriptor(13)), "(65535, *)"},
      {1, 2, 0, Variable(Descriptor(2, 4), Descriptor(13)), "(R(Base + Offset [4]), )"},
      {2, 2, 5, Variable(Descriptor(0, 3), Descriptor(0)), "$!(R(Base + Offset [3]), )"},
      {1, 5, 1, {}, "<Length>"},
      {1, 6, 0x42, {}, "<Checksum-CRC-16>"},
      {1, 6, 0x23, {}, "<Checksum-LRC 2's>"},
      {1, 6, 0xA1, {}, "<Checksum-SUM 2's (2Bytes)>"},
      {1, 7, 1, {1}, ""},
      // Malformed items show their bytes instead.
      {1, 6, 0x01, {}, "<? 06 01>"},
      {1, 6, 0xB1, {}, "<? 06 B1>"},
      {1, 1, 3, {0x02, 'A'}, "<? 01 03 | 02 41>"},
      {1, 1, 3, {0x80}, "<? 01 03 | 80>"},
      {1, 2, 1, Descriptor(3, 5), "<? 02 01 | 03 00 05 00 00 00 00>"},
  };
  for (const Case& c : cases) {
    // The expected text doubles as the failure message, since the rows carry no names.
    EXPECT_EQ(doc->Parts().texts.FormatPacketItem(c.kind, c.cls, c.format, c.data, c.data.size()), c.text) << c.text;
  }
}

TEST_F(ItemTextTest, NeverReadsBeyondDataLength) {
  auto doc = NewDoc();
  const Data d = Variable(Descriptor(3, 5), Descriptor(1, 0, 2));
  // 13 is one byte short of two descriptors, so the item counts as malformed and 13 bytes are
  // shown, although the vector holds the 14th (02) as well.
  EXPECT_EQ(doc->Parts().texts.FormatPacketItem(1, 2, 1, d, 13), "<? 02 01 | 03 00 05 00 00 00 00 01 00 00 00 00 00>");
  EXPECT_EQ(doc->Parts().texts.FormatPacketItem(1, 1, 1, d, 2), "[0300]");
  // The opposite mismatch: a length of 40 over one stored byte must stop at the end of the vector,
  // so the smaller of the two sizes rules.
  EXPECT_EQ(doc->Parts().texts.FormatPacketItem(1, 1, 1, Data{1}, 40), "[01]");
}

TEST_F(ItemTextTest, DRegisterIsDecodedForIlkara) {
  const Data d = Variable(Descriptor(7, 260), Descriptor(13));
  auto kesto = NewDoc(0);
  EXPECT_EQ(kesto->Parts().texts.FormatPacketItem(1, 2, 0, d, d.size()), "(R(D Register [260]), )");
  auto ilkara = NewDoc(2);
  // These settings turn V 260 into 304. 260 is 0x0104, with low byte 4, and 304 is the fourth
  // entry, 300, plus 4. The Kesto project above prints V unchanged.
  ilkara->Parts().hw.portSettings = {2, 0, 100, 300, 0, 0};
  EXPECT_EQ(ilkara->Parts().texts.FormatPacketItem(1, 2, 0, d, d.size()), "(R(D Register [304]), )");
}

TEST_F(ItemTextTest, PacketJoinDependsOnPosition) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
  ASSERT_TRUE(doc->Parts().edits.AddPacket(0, 0, 1));
  // A packet that exists but has no items yet gives an empty text.
  EXPECT_EQ(doc->Parts().texts.FormatPacketView(0, 0, 1, 0), "");
  PacketMsg* a = doc->Parts().edits.AddPacketItem(0, 0, 1, 0);
  // Class 9 has no text of its own, but the item still takes the first place. The separator
  // depends on position and not on what was printed before, which is why the expected text starts
  // with " + ".
  a->ItemClass = 9;
  PacketMsg* b = doc->Parts().edits.AddPacketItem(0, 0, 1, 0);
  b->ItemClass = 5;
  b->ItemFormat = 1;
  PacketMsg* c = doc->Parts().edits.AddPacketItem(0, 0, 1, 0);
  c->ItemClass = 1;
  c->ItemFormat = 1;
  c->Data = {0x10};
  // DataLength is a field of its own and limits what is printed, so it is set together with Data.
  c->DataLength = 1;
  EXPECT_EQ(doc->Parts().texts.FormatPacketView(0, 0, 1, 0), " + <Length> + [10]");
  // Packet 3 does not exist, and asking for it gives an empty text.
  EXPECT_EQ(doc->Parts().texts.FormatPacketView(0, 0, 1, 3), "");
}

TEST_F(ItemTextTest, ClassNamesWithLocalisedTexts) {
  auto doc = NewDoc();
  // The arguments are the item class and its format, and a format of 255 asks for the name of the
  // class itself. Format 0x23 of class 6 is named "Hex" here, while the item text for the same
  // pair is the checksum's name.
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(1, 255), "Message Const");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(1, 3), "Code");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(4, 3), "Rev Null");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(5, 0x12), "ASCII");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(6, 0x23), "Hex");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(6, 255), "Checksum");
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(0, 1), "");
  // The texts are looked up at each call, so an entry set after the document was made takes effect
  // at once, both in class names and in item texts.
  notifier.uiTexts[99] = "Variable";
  EXPECT_EQ(doc->Parts().texts.GetItemClassName(2, 255), "Variable");
  notifier.uiTexts[47] = "Len";
  EXPECT_EQ(doc->Parts().texts.FormatPacketItem(1, 5, 1, {}, 0), "<Len>");
}

TEST(ConversionFlags, Texts) {
  // The dash stays when nothing follows it, as for 0x00. 0x2C and 0x44 share bit 0x04 and with it
  // the F, and 0x08 alone gives the WS that 0x2C widens to BWS.
  const std::pair<int, const char*> cases[] = {
      {0x00, "U16-"}, {0x13, "S32B-"}, {0x2C, "U16F-BWS"}, {0x44, "U16F-BS"}, {0x08, "U16-WS"}};
  for (const auto& [flags, text] : cases) EXPECT_EQ(FormatConversionFlags(flags), text);
}

}  // namespace
}  // namespace blxtest
