// The .blx file against byte strings assembled from the file layout, and
// the version, magic and truncation rules.
#include <gtest/gtest.h>

#include "brellix/core/project_file.h"
#include "platform/file_util.h"
#include "support/bytes.h"
#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using blx::CBrellixDoc;

// Head of a new project made without Config/Brellix.ini: the link block holds
// the settings file's defaults.
Bytes NewProjectHead(const std::string& name = "BLX Project0", unsigned version = 0x78) {
  // The head takes 266 bytes: 8 for the length byte and magic, 2 for the version, 8 zeros, 32 for
  // the name, 64 for the description, 20 zeros and 33 link values of 4 bytes. Other tests use 266
  // as the offset of the first section. Link values not listed in the array are zero.
  Bytes b;
  b.u8(7).raw("Brellix").u16le(version).zeros(8);
  b.text(name, 32).text("BLX Project Description", 64).zeros(20);
  const std::int32_t comm[33] = {0, 0, 0, 502, 3, 10, 1, 9600, 8, 0, 20};
  for (std::int32_t v : comm) b.i32(v);
  return b;
}

// A section opens with a 32-bit marker and a 32-bit record count, so an empty one is 8 bytes.
Bytes EmptySection(Bytes b) { return b.i32(1).i32(0); }

// One record is 316 bytes: 60 up to the parameters, 180 for the 90 parameter words and 76 after
// them. Byte order is mixed within the record: the 16-bit fields before the words are big-endian,
// the words little-endian.
Bytes KestoModuleRecord() {
  Bytes m;
  m.text("BLX Device1", 32).i32(0).i32(0).u16be(0).u16be(0).u32be(0x100).zeros(12);
  for (int w = 0; w < 90; ++w) {
    unsigned v = 0;
    // Parameter words not named here start as 0.
    switch (w) {
      case 0: v = 247; break;
      case 2: case 12: v = 3; break;
      case 4: case 14: v = 3000; break;
      case 10: v = 246; break;
      case 32: v = 100; break;
      case 34: v = 200; break;
      case 38: v = 300; break;
      case 40: v = 400; break;
      case 52: case 72: v = 3; break;
      default: break;
    }
    m.u16le(v);
  }
  m.zeros(32).zeros(4).u32le(65536).u32le(0).zeros(32);
  return m;
}

// The fixed part is 4162 bytes: 66 before the rows, with the object count as the last two of them
// at offset 64, then 256 rows of 16 bytes. The reading test below relies on both offsets.
Bytes FreshBACnetMap(const std::string& name) {
  Bytes b;
  b.text(name, 32).i32(0).i32(0).i32(0).u16be(0).u16be(0).zeros(16).u16le(0);
  for (int r = 0; r < 256; ++r) b.u8(0).u8(0).u16le(0).u16le(600).u16le(1).zeros(8);
  // One zero length byte for each of the 256 descriptions. An empty description takes no further
  // bytes.
  return b.zeros(256);
}

class ProjectFileTest : public DocFixture {};

TEST_F(ProjectFileTest, EmptyNewProjectIsThe306ByteFile) {
  auto doc = NewDoc();
  Bytes expected = NewProjectHead();
  for (int s = 0; s < 5; ++s) expected = EmptySection(expected);
  // 266 bytes of head and five empty sections of 8 bytes.
  ASSERT_EQ(expected.b.size(), 306u);
  EXPECT_EQ(doc->SaveToBytes(), expected.b);

  const std::string path = TempPath("empty.blx");
  // Saving to a path must put the same bytes on disk as SaveToBytes returns.
  ASSERT_TRUE(doc->OnSaveDocument(path));
  EXPECT_EQ(*platform::ReadFileBytes(path), expected.b);
}

TEST_F(ProjectFileTest, KestoModuleRecordAndItsMap) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  Bytes expected = NewProjectHead();
  // The module section comes first, with marker 1 and count 1. The BACnet map that was added along
  // with the module is the last of the five sections, behind three empty ones.
  expected.i32(1).i32(1).add(KestoModuleRecord().b);
  for (int s = 0; s < 3; ++s) expected = EmptySection(expected);
  expected.i32(1).i32(1).add(FreshBACnetMap("BACnet1").b);
  EXPECT_EQ(doc->SaveToBytes(), expected.b);
}

TEST_F(ProjectFileTest, VersionsAndMagic) {
  struct Case {
    const char* what;
    Bytes file;
    bool opens;
    int message;  // 0: none
  };
  auto withSections = [](Bytes b) {
    for (int s = 0; s < 5; ++s) b = EmptySection(b);
    return b;
  };
  Bytes wrongMagic;
  wrongMagic.u8(7).raw("Brellux").u16le(120).zeros(8);
  Bytes utf16;
  // These four bytes are FF FE FF 07: the length 7 follows the three-byte mark, and each character
  // then takes two bytes, low byte first.
  utf16.u8(0xFF).u16le(0xFFFE).u8(7);
  for (char c : std::string("Brellix")) utf16.u8(static_cast<unsigned char>(c)).u8(0);
  // Everything behind the 8-byte short magic.
  const Bytes whole = withSections(NewProjectHead());
  // The rest starts at the version, so the alternative files differ from the normal one in their
  // magic alone.
  const std::vector<std::uint8_t> rest(whole.b.begin() + 8, whole.b.end());
  Bytes utf16File = utf16;
  utf16File.add(rest);
  Bytes longForm;
  // Here FF is followed by a 16-bit length and single-byte characters.
  longForm.u8(0xFF).u16le(7).raw("Brellix").add(rest);
  const Case cases[] = {
      {"version 110", withSections(NewProjectHead("P", 110)), true, 0},
      {"version 115", withSections(NewProjectHead("P", 115)), true, 0},
      {"version 109", withSections(NewProjectHead("P", 109)), false, 74},
      {"wrong magic", withSections(wrongMagic), false, 73},
      {"UTF-16 magic", utf16File, true, 0},
      {"word-length magic", longForm, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The notifier is shared by all cases, so messages of an earlier one would be counted again.
    notifier.log.clear();
    CBrellixDoc doc(Services());
    const std::string path = TempPath("v.blx");
    ASSERT_TRUE(platform::WriteFileAtomic(path, c.file.b));
    EXPECT_EQ(doc.OnOpenDocument(path), c.opens);
    // Refused files are checked further: exactly one message, 74 for the version or 73 for the
    // magic, and no root node in the tree.
    if (c.message) {
      EXPECT_EQ(notifier.MessageIds(), std::vector<int>{c.message});
      EXPECT_EQ(doc.RootNode(), 0u);
    }
  }
}

TEST_F(ProjectFileTest, ReadFileKeepsItsVersionNewKeeps120) {
  Bytes file = NewProjectHead("P", 115);
  for (int s = 0; s < 5; ++s) file = EmptySection(file);
  CBrellixDoc doc(Services());
  ASSERT_TRUE(doc.LoadFromBytes(file.b, "x"));
  EXPECT_EQ(doc.FileVersion(), 115);
  // A file read as version 115 is written back as 115, byte for byte, and not raised to 120.
  EXPECT_EQ(doc.SaveToBytes(), file.b);
  EXPECT_EQ(NewDoc()->FileVersion(), 120);
}

TEST_F(ProjectFileTest, TruncatedFileOpensNothingAndKeepsTheDocument) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
  const std::vector<std::uint8_t> bytes = doc->SaveToBytes();
  // The cuts fall inside the magic, inside the module record (which starts at 274) and just before
  // the last byte, the length of the map's last description. Even one missing byte refuses the
  // whole file.
  for (std::size_t cut : {std::size_t{5}, std::size_t{300}, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    notifier.log.clear();
    auto other = NewDoc();
    // Taken after the second document is made, so the comparison shows only what the failed load
    // did to the shared tree.
    const std::string before = tree.Dump();
    std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    EXPECT_FALSE(other->LoadFromBytes(part, "short.blx"));
    // With the last cut the module itself was complete in the file, yet it must not reach the
    // document.
    EXPECT_EQ(other->Parts().records.Modules().Count(), 0);
    EXPECT_EQ(tree.Dump(), before);
    ASSERT_EQ(notifier.log.size(), 1u);
    // rfind with position 0 is a prefix test, which leaves the rest of the error text open.
    EXPECT_EQ(notifier.log[0].rfind("file-error short.blx", 0), 0u);
  }
}

TEST_F(ProjectFileTest, RefusedOpenLeavesTheForeignFileAlone) {
  const std::string path = TempPath("foreign.blx");
  Bytes foreign;
  foreign.raw("not a project at all");
  ASSERT_TRUE(platform::WriteFileAtomic(path, foreign.b));
  CBrellixDoc doc(Services());
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // A refused open must not write to the file.
  EXPECT_EQ(*platform::ReadFileBytes(path), foreign.b);
}

TEST_F(ProjectFileTest, ReadingTakesValuesAsTheyAreUpToTheRowsOfAMap) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  std::vector<std::uint8_t> bytes = doc->SaveToBytes();
  // The section markers may hold anything.
  bytes[266] = 7;
  // The map's ObjectCount (little-endian) and the first description's length.
  const std::size_t map = bytes.size() - 256 - 4162;
  // The count was 1 after AddModule's fresh map was laid out with unused rows behind it, so
  // raising it to 40 names rows the file really holds.
  bytes[map + 64] = 40;
  // 33 is one more than a description can hold. The file still opens, and the description reads as
  // empty.
  bytes[map + 4162] = 33;
  CBrellixDoc loaded(Services());
  ASSERT_TRUE(loaded.LoadFromBytes(bytes, "x"));
  EXPECT_EQ(loaded.Parts().records.GetBACnetObjectCount(0), 40);  // more than an add allows, all in the file
  EXPECT_EQ(loaded.Parts().records.GetBACnetObjectDesc(0, 0), "");
  EXPECT_EQ(loaded.Parts().records.Modules().Get(0)->params.Word(0), 247);

  // A count beyond the map's 256 rows names rows the file does not hold.
  bytes[map + 64] = 0x2C;
  // With the 0x2C before it this makes 0x012C, or 300. Loading succeeds and the count is cut to
  // 256, so later row lookups stay within the table.
  bytes[map + 65] = 0x01;
  CBrellixDoc beyond(Services());
  ASSERT_TRUE(beyond.LoadFromBytes(bytes, "x"));
  EXPECT_EQ(beyond.Parts().records.GetBACnetObjectCount(0), 256);
}

TEST_F(ProjectFileTest, GroupOfAThousandCommandsOpens) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
  std::vector<std::uint8_t> bytes = doc->SaveToBytes();
  // The group follows the module section and the group-list record.
  const std::size_t group = 266 + 8 + 8 + 100;
  // The count is at offset 36 of the group record, and the commands start behind the record's 42
  // bytes. Count and inserted bytes must agree, or the following sections would be read from the
  // wrong place.
  bytes[group + 36] = 0x03;  // CommandCount 1000 (big-endian 03 E8)
  bytes[group + 37] = 0xE8;
  // 1000 commands of 20 bytes where none were, before the other sections.
  bytes.insert(bytes.begin() + static_cast<long>(group + 42), 1000 * 20, 0);
  CBrellixDoc loaded(Services());
  ASSERT_TRUE(loaded.LoadFromBytes(bytes, "x"));
  EXPECT_EQ(loaded.Parts().records.Commands(0, 0).Count(), 1000);
  // Saving gives the same bytes again, so none of the 1000 commands was dropped or changed.
  EXPECT_EQ(loaded.SaveToBytes(), bytes);
}

TEST_F(ProjectFileTest, LinksAreResolvedWhileReading) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
  ASSERT_TRUE(doc->Parts().edits.AddCommand(0, 0));
  ASSERT_TRUE(doc->Parts().edits.AddCommand(0, 0));
  ASSERT_TRUE(doc->Parts().edits.AddPacket(0, 0, 1));
  // Only the numbers are set here, counting from 1, and no link is resolved in this document. The
  // pointers checked below can therefore come only from loading.
  doc->Parts().records.Commands(0, 0).Get(0)->SuccessGoto = 2;
  doc->Parts().records.Commands(0, 0).Get(1)->SendPacket = 1;
  doc->Parts().records.Commands(0, 0).Get(1)->RecvPacket = 3;
  CBrellixDoc loaded(Services());
  ASSERT_TRUE(loaded.LoadFromBytes(doc->SaveToBytes(), "x"));
  EXPECT_EQ(loaded.Parts().records.Commands(0, 0).Get(0)->successLink, loaded.Parts().records.Commands(0, 0).Get(1));
  EXPECT_EQ(loaded.Parts().records.Commands(0, 0).Get(1)->sendLink, loaded.Parts().records.Packets(0, 0, 1).Get(0));
  // There is no received packet 3, so the number resolves to a null link and does not stop the
  // load.
  EXPECT_EQ(loaded.Parts().records.Commands(0, 0).Get(1)->recvLink, nullptr);
}

}  // namespace
}  // namespace blxtest
