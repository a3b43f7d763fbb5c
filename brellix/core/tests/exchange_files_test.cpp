// The exchange file BLXProj.ini on the records and the exchange files alone:
// the default text, hex values and values written in pieces.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tests/temp_dir.h"
#include "support/record_parts.h"
#include "support/tool_hardware.h"

namespace blxtest {
namespace {

using namespace blx;

// Runs the exchange code on real ini files in a temporary folder: it writes the default project
// text, converts bytes to hex and back, and stores byte images in pieces. An image V becomes a
// count VCnt and the keys V_0, V_1 and so on, with two hex digits per byte and up to 1000 bytes
// per piece. The tests for pieces first create the file and name it with SetExchangeFiles, then
// look at the same file through a separate CIni, so that what is stored is checked apart from the
// code that reads it back.
class ExchangeFilesTest : public PartsTest<RecordsProject> {
 protected:
  // Both path helpers go through here, so the folder exists before a file is written into it;
  // calling it again is harmless, since create_directories accepts a folder that is already there.
  std::string Folder() {
    const std::string folder = m_temp.File("tool");
    std::filesystem::create_directories(folder);
    return folder;
  }
  std::string Hw() { return Folder() + "/PLC_Hw.ini"; }
  std::string Ex() { return Folder() + "/BLXProj.ini"; }

  // GoogleTest builds a new fixture object for each test, so no test finds the files of another.
  TempDir m_temp;
};

TEST_F(ExchangeFilesTest, DefaultTextByteForByte) {
  WriteText(Hw(), kHardware);
  auto project = NewProject();
  project->Exchange().SetExchangeFiles(Hw(), Ex());
  ASSERT_TRUE(project->Exchange().WriteDefaultProjectIni());
  std::string expected =
      "// Brellix\r\n"
      "// File Struct:\r\n"
      "// 1. Module ID\r\n"
      "// 2. Sync ID\r\n"
      "// 3. FW Version\r\n"
      "// 4. Parameters\r\n"
      "\r\n"
      "[PRJ_DATA]\r\n"
      "ProjectName=Untitled\r\n"
      "ProjectDescr=BLX Project Description\r\n"
      "CommParam=01000000000000000501a8c0f60100000300000064000000010000008025000000000000010000001900000000000000"
      "00000000000000000100000000000000000000000000000006000000415800000010000001e000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000\r\n"
      "[SLOT00]\r\n"
      "MODULE_ID=0x1234\r\n";
  // The number follows the 1 without padding, so the last two headings of this row are SLOT110 and
  // SLOT111. The rows 2 to 8 have 8 headings each, SLOT20 to SLOT87.
  for (int s = 0; s < 12; ++s) expected += "[SLOT1" + std::to_string(s) + "]\r\n";
  for (int r = 2; r <= 8; ++r) {
    for (int s = 0; s < 8; ++s) expected += "[SLOT" + std::to_string(r) + std::to_string(s) + "]\r\n";
  }
  expected += "[UndefGrpList]\r\n[UndefSeqList]\r\n";
  EXPECT_EQ(ReadText(Ex()), expected);
}

TEST(ExchangeHex, EncodeAndDecode) {
  const std::uint8_t bytes[] = {0x00, 0x0A, 0xFF, 0x5C};
  // Not empty at the start, to show that the encoder replaces the text rather than adding to it.
  std::string text = "old";
  ExchangeFiles::EncodeHex(bytes, text, 4);
  EXPECT_EQ(text, "000aff5c");

  struct Case {
    std::string text;
    std::size_t capacity;
    int result;
    std::vector<std::uint8_t> dest;
  };
  // The result is the number of bytes stored, or -1 for a refused text. With room for 3, the five
  // bytes of the last text give 3 and the rest is dropped without an error.
  const Case cases[] = {
      {"0aFf", 8, 2, {0x0A, 0xFF, 0xEE, 0xEE}},
      {"", 8, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"abc", 8, -1, {0xEE, 0xEE, 0xEE, 0xEE}},      // odd: refused
      {"0g", 8, -1, {0xEE, 0xEE, 0xEE, 0xEE}},       // not hex: refused
      {"01020304ff", 3, 3, {0x01, 0x02, 0x03, 0xEE}}, // beyond the buffer: ignored
  };
  for (const Case& c : cases) {
    // The 0xEE filling shows which bytes were left alone: a refused text must not change even the
    // first one.
    std::vector<std::uint8_t> dest(4, 0xEE);
    EXPECT_EQ(ExchangeFiles::DecodeHex(c.text, dest.data(), c.capacity), c.result) << c.text;
    EXPECT_EQ(dest, c.dest) << c.text;
  }
}

TEST_F(ExchangeFilesTest, ChunkedValues) {
  WriteText(Ex(), "");
  auto project = NewProject();
  project->Exchange().SetExchangeFiles("", Ex());
  CIni ini(Ex());
  std::vector<std::uint8_t> image(1001);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i);

  // Exactly 1000 bytes fill one piece of 2000 digits, and no empty second piece follows. One byte
  // more, below, needs a second piece of two digits.
  project->Exchange().WriteChunkedIniValue("S", "V", image.data(), 1000);
  EXPECT_EQ(ini.GetString("S", "VCnt"), "1");
  EXPECT_EQ(ini.GetString("S", "V_0").size(), 2000u);
  EXPECT_FALSE(ini.IsKeyExist("S", "V_1"));

  project->Exchange().WriteChunkedIniValue("S", "V", image.data(), 1001);
  EXPECT_EQ(ini.GetString("S", "VCnt"), "2");
  EXPECT_EQ(ini.GetString("S", "V_1"), "e8");  // byte 1000 = 0x3E8 & 0xFF
  EXPECT_EQ(project->Exchange().ReadChunkedIniValue("S", "V"), image);

  // A shorter image leaves the stale piece; the reader takes only the count.
  project->Exchange().WriteChunkedIniValue("S", "V", image.data(), 3);
  EXPECT_EQ(ini.GetString("S", "VCnt"), "1");
  EXPECT_TRUE(ini.IsKeyExist("S", "V_1"));
  EXPECT_EQ(project->Exchange().ReadChunkedIniValue("S", "V"), (std::vector<std::uint8_t>{0, 1, 2}));

  // An empty image still writes its count, as 0, and reads back as empty.
  project->Exchange().WriteChunkedIniValue("S", "E", image.data(), 0);
  EXPECT_EQ(ini.GetString("S", "ECnt"), "0");
  EXPECT_TRUE(project->Exchange().ReadChunkedIniValue("S", "E").empty());

  // Deleting goes by the stored count, now 1: it removes VCnt and V_0 and does not look for later
  // pieces.
  project->Exchange().DeleteChunkedIniValue("S", "V");
  EXPECT_FALSE(ini.IsKeyExist("S", "VCnt"));
  EXPECT_FALSE(ini.IsKeyExist("S", "V_0"));
  EXPECT_TRUE(ini.IsKeyExist("S", "V_1"));  // beyond the count: not the value's any more
}

TEST_F(ExchangeFilesTest, OversizedValuesAreBounded) {
  WriteText(Ex(), "");
  auto project = NewProject();
  project->Exchange().SetExchangeFiles("", Ex());
  CIni ini(Ex());
  // 60 full pieces claimed: only 51 full ones and 200 bytes fit the buffer.
  ini.WriteInt("S", "BigCnt", 60);
  for (int i = 0; i < 60; ++i) ini.WriteString("S", "Big_" + std::to_string(i), std::string(2000, 'a'));
  // 51 * 1000 + 200 = 51200: Big_0 to Big_50 are taken whole, Big_51 gives its first 200 bytes,
  // and Big_52 to Big_59 add nothing.
  EXPECT_EQ(project->Exchange().ReadChunkedIniValue("S", "Big").size(), 51200u);
  // A piece over 2000 digits keeps its first 1000 bytes; an odd piece adds nothing.
  ini.WriteInt("S", "LongCnt", 2);
  // 2400 digits stand for 1200 bytes, of which the last 200 are dropped; they do not run on into
  // the next piece.
  ini.WriteString("S", "Long_0", std::string(2400, 'b'));
  ini.WriteString("S", "Long_1", "abc");
  EXPECT_EQ(project->Exchange().ReadChunkedIniValue("S", "Long"), std::vector<std::uint8_t>(1000, 0xBB));
}

}  // namespace
}  // namespace blxtest
