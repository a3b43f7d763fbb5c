/*
 * Checks the byte layout of an archive and how its reader fails. Values written by ArchiveWriter
 * are compared with literal bytes and read back in the order they were written, since the bytes
 * carry no types. Damaged input is given as short or hand-made buffers: a read that does not fit
 * marks the reader failed, and later reads give zero or empty results.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Archive, NumbersAreLittleEndian) {
  ArchiveWriter w;
  w.WriteU8(0x12);
  w.WriteU16(0x3456);
  w.WriteU32(0x789ABCDE);
  w.WriteI32(-2);
  w.WriteU64(0x0102030405060708ull);
  w.WriteDouble(1.5);
  // 1 + 2 + 4 + 4 + 8 + 8 = 27 bytes without padding. -2 is FE FF FF FF; 1.5 is
  // 0x3FF8000000000000, whose six zero bytes come first.
  const std::vector<std::uint8_t> expected = {
      0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06,
      0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  EXPECT_EQ(w.Bytes(), expected);
  ArchiveReader r(w.Bytes());
  EXPECT_EQ(r.ReadU8(), 0x12);
  EXPECT_EQ(r.ReadU16(), 0x3456);
  EXPECT_EQ(r.ReadU32(), 0x789ABCDEu);
  EXPECT_EQ(r.ReadI32(), -2);
  EXPECT_EQ(r.ReadU64(), 0x0102030405060708ull);
  EXPECT_EQ(r.ReadDouble(), 1.5);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Failed());
}

TEST(Archive, StringLengthPrefixes) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  // Lengths on both sides of each change of prefix. 0xFFFE already needs the four-byte form,
  // because as a 16-bit length it is the UTF-16 mark. 70000 is 0x00011170, stored as 70 11 01 00.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string s(c.length, 'x');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
    ArchiveWriter w;
    w.WriteString(s);
    // A byte behind the string shows that the reader took exactly the prefix and the text.
    w.WriteU8(0x5A);
    ASSERT_EQ(w.Bytes().size(), c.prefix.size() + c.length + 1);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.Bytes().begin()));
    ArchiveReader r(w.Bytes());
    EXPECT_EQ(r.ReadString(), s);
    EXPECT_EQ(r.ReadU8(), 0x5A);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
  }
}

TEST(Archive, TruncatedInputFailsWithoutReadingPastEnd) {
  ArchiveWriter w;
  w.WriteU32(7);
  w.WriteString(std::string(300, 'q'));
  w.WriteDouble(2.25);
  const auto& all = w.Bytes();
  // The stream is 4 + 3 + 300 + 8 = 315 bytes, so even the longest cut, 314, loses the last byte
  // of the double.
  for (std::size_t cut = 0; cut < all.size(); ++cut) {
    SCOPED_TRACE(cut);
    // A copy of exactly cut bytes, so a read past it is caught by ASan.
    std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut));
    ArchiveReader r(part.data(), part.size());
    r.ReadU32();
    r.ReadString();
    r.ReadDouble();
    EXPECT_TRUE(r.Failed());
    EXPECT_LE(r.Position(), cut);
  }
}

TEST(Archive, FailureIsSticky) {
  const std::vector<std::uint8_t> bytes = {0x01};
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadU16(), 0);
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(r.ReadU8(), 0);  // the byte is there, but the archive is already broken
  std::uint8_t out[1] = {9};
  EXPECT_FALSE(r.ReadBytes(out, 1));
}

TEST(Archive, HugeDeclaredLengthFails) {
  // The one-, two- and four-byte lengths take 7 of the 15 bytes of 0xFF, each at its highest
  // value, and a single character ends the input.
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_TRUE(r.Failed());
}

TEST(Archive, ReadsUnicodeStringForm) {
  // 0xFF, 0xFFFE marks UTF-16; then the length in characters.
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 0xE9, 0};
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadString(), "h\xC3\xA9");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Failed());
}

TEST(Archive, BytesRoundTrip) {
  ArchiveWriter w;
  const std::uint8_t block[3] = {1, 2, 3};
  w.WriteBytes(block, 3);
  ArchiveReader r(w.Bytes());
  std::uint8_t out[3] = {};
  EXPECT_TRUE(r.ReadBytes(out, 3));
  EXPECT_EQ(out[2], 3);
  EXPECT_FALSE(r.ReadBytes(out, 1));
}
