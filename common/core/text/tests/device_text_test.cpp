/*
 * Checks how typed text becomes the bytes of a language's code page and back. The cases cover the
 * page chosen for a language, characters a page cannot hold, limits counted in encoded bytes, and
 * stored bytes that do not decode cleanly. TakeTypedText is the centre: it compares the typed text
 * with the one shown, then either returns the original bytes or encodes the edit.
 */
#include "common/core/text/device_text.h"

#include <gtest/gtest.h>

namespace {

using qrv::TextFault;

// Characters by kind: Latin-1, in 1252 but not Latin-1, Chinese, and one
// that none of the three pages holds.
constexpr const char* kLatin1 = "caf\xC3\xA9";       // café
constexpr const char* kEuro = "\xE2\x82\xAC";        // €
constexpr const char* kCjk = "\xE8\xAD\xA6\xE5\xA0\xB1";  // 警報
constexpr const char* kHangul = "\xED\x95\x9C";      // 한

TEST(DeviceText, CodePageOfEachLanguage) {
  EXPECT_EQ(qrv::AnsiCodePageOf(1033), 1252u);
  EXPECT_EQ(qrv::AnsiCodePageOf(1028), 950u);
  EXPECT_EQ(qrv::AnsiCodePageOf(2052), 936u);
  // Language 0 falls back to 1252.
  EXPECT_EQ(qrv::AnsiCodePageOf(0), 1252u);
}

TEST(DeviceText, TypedTextsInEachLanguage) {
  struct Case {
    unsigned language;
    const char* typed;
    std::optional<std::string> bytes;  // nullopt: the page cannot hold it
  };
  // The same character differs by page: the euro is one byte, 0x80, in 1252 and 936 but two bytes
  // in 950, and 950 has no é at all.
  const Case cases[] = {
      {1033, kLatin1, std::string("caf\xE9")},
      {1033, kEuro, std::string("\x80")},
      {1033, kCjk, std::nullopt},
      {1033, kHangul, std::nullopt},
      {1028, kLatin1, std::nullopt},
      {1028, kEuro, std::string("\xA3\xE1")},
      {1028, kCjk, std::string("\xC4\xB5\xB3\xF8")},
      {1028, kHangul, std::nullopt},
      {2052, kLatin1, std::string("caf\xA8\xA6")},
      {2052, kEuro, std::string("\x80")},
      {2052, kCjk, std::string("\xBE\xAF\x88\xF3")},
      {2052, kHangul, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.typed);
    const unsigned page = qrv::AnsiCodePageOf(c.language);
    EXPECT_EQ(qrv::EncodeDeviceText(c.typed, page), c.bytes);
    if (c.bytes) {
      EXPECT_EQ(qrv::DecodeDeviceText(*c.bytes, page), c.typed);
    }
    // The preset value shows that a refused text leaves the output untouched.
    std::string taken = "left alone";
    // The shown and original texts are empty, so each typed text counts as an edit and must be
    // encoded; 64 is more than any case needs.
    const TextFault fault = qrv::TakeTypedText(c.typed, "", "", 64, page, taken);
    EXPECT_EQ(fault, c.bytes ? TextFault::None : TextFault::NotInCodePage);
    EXPECT_EQ(taken, c.bytes.value_or("left alone"));
  }
}

TEST(DeviceText, LengthsCountTheEncodedBytes) {
  EXPECT_EQ(qrv::DeviceTextBytes(kCjk, 950), 4u);
  EXPECT_EQ(qrv::DeviceTextBytes(kCjk, 1252), 2u);  // each unheld character as one
  // Two letters, one for the character 936 lacks, and the last letter make 4. The literal is split
  // because "c" would otherwise be read as part of the hex escape.
  EXPECT_EQ(qrv::DeviceTextBytes("ab\xED\x95\x9C" "c", 936), 4u);
  std::string bytes;
  // The two characters take four bytes in 950, so a limit of 3 refuses them and 4, being
  // inclusive, accepts them.
  EXPECT_EQ(qrv::TakeTypedText(kCjk, "", "", 3, 950, bytes), TextFault::TooLong);
  EXPECT_EQ(qrv::TakeTypedText(kCjk, "", "", 4, 950, bytes), TextFault::None);
  EXPECT_EQ(bytes, "\xC4\xB5\xB3\xF8");
}

TEST(DeviceText, AnUntouchedTextGoesBackByteForByte) {
  // A lone lead byte, a byte 1252 leaves undefined, and a field longer
  // than may be typed: shown somehow, and sent back as they came.
  const std::string cases[][2] = {{"ab\xA4", "950"}, {"x\x81y", "1252"}, {"\xB1\xA8\xB1", "936"}};
  for (const auto& c : cases) {
    const unsigned page = static_cast<unsigned>(std::stoul(c[1]));
    const std::string shown = qrv::DecodeDeviceText(c[0], page);
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos) << c[1];
    std::string bytes;
    // Each original is three bytes long, so success under a limit of 1 shows that an unchanged
    // text skips both the length check and the encoding.
    EXPECT_EQ(qrv::TakeTypedText(shown, shown, c[0], 1, page, bytes), TextFault::None);
    EXPECT_EQ(bytes, c[0]);
    // Edited, the replacement character is a character like any other.
    EXPECT_EQ(qrv::TakeTypedText(shown + "z", shown, c[0], 64, page, bytes),
              TextFault::NotInCodePage);
  }
  EXPECT_EQ(qrv::DecodeDeviceText("x\x81y", 1252), "x\xEF\xBF\xBDy");
}

TEST(DeviceText, MessagesNameTheField) {
  EXPECT_EQ(qrv::TextFaultMessage(TextFault::NotInCodePage, "Module Name", 31),
            "\"Module Name\" holds a character that the language's code page cannot store. "
            "Nothing was written.");
  // The limit is passed for both faults, but only this message shows it.
  EXPECT_EQ(qrv::TextFaultMessage(TextFault::TooLong, "Mail From", 63),
            "\"Mail From\" is too long: it may take at most 63 bytes. Nothing was written.");
  EXPECT_EQ(qrv::TextFaultStringId(TextFault::NotInCodePage), 2161);
  EXPECT_EQ(qrv::TextFaultStringId(TextFault::TooLong), 2162);
}

}  // namespace
