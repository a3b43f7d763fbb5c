// KQ-50's Data Exchange page: eight entries of the block's 24 slots, the
// three enable conditions stored as their index, the table switched by its
// check box alone, block 32 as written (built here by hand), and the cell
// rules at their edge values.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/kq61/core/kq61_profile.h"
#include "support/page_harness.h"

namespace {

using ctltest::Bytes;
using ctltest::FamilyPageHarness;

void Put16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

// Enabled, condition 1 (PLC Run); entry 0 at 192.168.1.20, slave 1: read
// D100 <- D200 x10, write D300 -> Hex 1A x5; slot 10 holds leftovers.
Bytes Block32() {
  Bytes b(492, 0);
  Put16(b, 4, 1);
  Put16(b, 6, 1);
  b[8] = 0x80;  // entry 0 enabled
  b[12] = 192, b[13] = 168, b[14] = 1, b[15] = 20;
  Put16(b, 108, 200);  // read slave address
  Put16(b, 156, 10);   // read quantity
  Put16(b, 204, 100);  // read D register
  Put16(b, 252, 0x1A);
  Put16(b, 300, 5);
  Put16(b, 348, 300);
  Put16(b, 396, 1);
  b[444] = 0;
  b[468] = 1;
  b[12 + 40] = 10;        // slot 10's address
  Put16(b, 396 + 20, 7);  // slot 10's slave ID
  b[10] = 0x20;           // slot 10's enable bit (31 - 10)
  return b;
}

struct DataExchangePage : FamilyPageHarness<ctl::CDataExch1Dlg> {
  DataExchangePage() : FamilyPageHarness(kq50::Profile()) {}
  bool Open() {
    auto device = ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000001);
    device.blocks[32] = Block32();
    return OpenPage(device);
  }
  fw::MyCug2& G() { return page.Grid(); }
};

TEST(Kq50DataExchange, EightEntriesThreeConditions) {
  DataExchangePage p;
  ASSERT_TRUE(p.Open());
  EXPECT_EQ(p.G().Entries(), 8);
  EXPECT_EQ(p.G().Rows(), 16);
  EXPECT_TRUE(p.page.m_enable);
  EXPECT_EQ(p.page.m_condition, 1);
  EXPECT_EQ(p.G().Text(2, 0), "192.168.1.20");
  EXPECT_EQ(p.G().Text(7, 1), "1A");
  EXPECT_EQ(p.G().Text(6, 1), "Hex");
  EXPECT_TRUE(p.page.IsControlEnabled(ctl::CDataExch1Dlg::IDC_CONDITION));
  // Unticked: the list, Import and Export go grey with the table.
  p.page.m_enable = false;
  p.page.OnEnableClicked();
  for (int id : {ctl::CDataExch1Dlg::IDC_CONDITION, ctl::CDataExch1Dlg::IDC_IMPORT,
                 ctl::CDataExch1Dlg::IDC_EXPORT})
    EXPECT_FALSE(p.page.IsControlEnabled(id)) << id;
  EXPECT_TRUE(p.page.IsControlEnabled(ctl::CDataExch1Dlg::IDC_ENABLE));
}

TEST(Kq50DataExchange, WritesBlock32AsBuiltByHand) {
  DataExchangePage p;
  ASSERT_TRUE(p.Open());
  p.page.m_condition = 2;  // Always Enable
  p.page.OnConditionChanged();
  ASSERT_TRUE(fwtest::TypeInCell(p.G(), 1, 2, "9"));  // entry 1's slave ID
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected = Block32();
  expected[0] = 0x48;  // condition (bit 30) and entry 1 (bit 27)
  Put16(expected, 6, 2);
  Put16(expected, 396 + 2, 9);
  expected[12 + 40] = 0;  // slots 8-23 go out as zeros
  Put16(expected, 396 + 20, 0);
  expected[10] = 0;
  EXPECT_EQ(writes[0], expected);
}

TEST(Kq50DataExchange, CellRulesAtTheirEdges) {
  DataExchangePage p;
  ASSERT_TRUE(p.Open());
  struct Case {
    int column, row;
    const char* kind;      // column 6 of the row (row 1 is Hex from the device)
    const char* quantity;  // column 8 of the row, put in first
    const char* text;
    int message;  // 0: accepted
  };
  const Case cases[] = {
      {4, 2, "D", "1", "4095", 0},     {4, 2, "D", "2", "4095", 987},
      {4, 2, "D", "50", "9950", 0},    {4, 2, "D", "51", "9950", 987},
      {8, 2, "D", "0", "100", 0},      {8, 2, "D", "0", "101", 959},
      {7, 1, "Hex", "1", "FFFF", 0},   {7, 1, "Hex", "2", "FFFF", 989},
      {7, 2, "D", "1", "4095", 0},     {7, 2, "D", "2", "4095", 988},
      {2, 2, "D", "0", "255.255.255.255", 958}, {2, 2, "D", "0", "1.2.3", 958},
      {1, 2, "D", "0", "255", 0},      {1, 2, "D", "0", "256", 965},
  };
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.column) + " " + c.text + " q" + c.quantity;
    ASSERT_EQ(p.G().Text(6, c.row), c.kind) << tag;
    p.G().SetText(8, c.row, c.quantity);
    p.G().SetText(4, c.row, "0");
    p.G().SetText(7, c.row, "0");
    p.grid.boxes.clear();
    const bool done = fwtest::TypeInCell(p.G(), c.column, c.row, c.text);
    EXPECT_EQ(done, c.message == 0) << tag;
    if (c.message) {
      ASSERT_EQ(p.grid.boxes.size(), 1u) << tag;
      EXPECT_EQ(p.grid.boxes[0].id, c.message) << tag;
      p.G().CancelEdit();
    }
  }
}

TEST(Kq50DataExchange, RunningControllerGetsNoWrite) {
  DataExchangePage p;
  ASSERT_TRUE(p.Open());
  p.h.runStatus.replyByte = 0x31;
  ASSERT_TRUE(fwtest::TypeInCell(p.G(), 1, 2, "9"));
  EXPECT_FALSE(p.page.OnApply());
  EXPECT_TRUE(p.Writes().empty());
  ASSERT_EQ(p.h.ui.boxes.size(), 1u);
  EXPECT_EQ(p.h.ui.boxes[0].id, 992);
  EXPECT_TRUE(p.page.IsModified());  // the edit stays for the next Apply
}

// The family words two of the table's messages its own way under the ids
// KQ-40's page (the framework's) also uses; each module shows its own text,
// typed into a cell or read from a file line ("No.<row> " before it).
struct WordedMessage {
  int id;
  int column, row;         // the cell typed into (row 1 is Hex from the device)
  const char* typed;
  const char* importLine;  // one line of a table file
  const char* text;
};

void ExpectWordedMessages(fw::MyCug2& g, fwtest::FakeGridSite& site,
                          const std::string& dir, const std::vector<WordedMessage>& cases) {
  for (const WordedMessage& c : cases) {
    SCOPED_TRACE(c.text);
    site.boxes.clear();
    EXPECT_FALSE(fwtest::TypeInCell(g, c.column, c.row, c.typed));
    g.CancelEdit();
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].id, c.id);
    EXPECT_EQ(site.boxes[0].text, c.text);
    site.boxes.clear();
    const std::string path = dir + "/bad.csv";
    fwtest::WriteFile(path, std::string("Enable,Slave ID,IP Address\r\n") + c.importLine);
    EXPECT_FALSE(g.ImportCsv(path));
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].id, c.id);
    EXPECT_EQ(site.boxes[0].text, std::string("No.1 ") + c.text);
  }
}

constexpr const char* kBadIpLine = "true,1,1.2.3,0,D,0,0,0,D,0,0\r\n";
constexpr const char* kBadMasterLine = "true,1,10.0.0.1,10000,D,0,0,0,D,0,0\r\n";

TEST(Kq50DataExchange, AddressMessagesInTheFamilysOwnWords) {
  const std::vector<WordedMessage> family = {
      {958, 2, 0, "255.255.255.255", kBadIpLine, "IP Address incorrect"},
      {957, 7, 1, "G1", kBadMasterLine, "Address range in [0-FFFF]"},
  };
  for (const fw::ModuleProfile* profile :
       {&kq50::Profile(), &kq60::Profile(), &kq61::Profile()}) {
    SCOPED_TRACE(profile->name);
    FamilyPageHarness<ctl::CDataExch1Dlg> p(*profile);
    auto device = ctltest::FamilyDevice(*profile, 1, 0x7F000001);
    device.blocks[32] = Block32();
    ASSERT_TRUE(p.OpenPage(device));
    ExpectWordedMessages(p.page.Grid(), p.grid, p.h.dir.path(), family);
  }
}

TEST(Kq50DataExchange, Kq40KeepsItsOwnWordsForTheSameIds) {
  fwtest::PageHarness<fw::CDataExch1Dlg> p;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  device.blocks[32] = Block32();
  Bytes block0(64, 0);
  block0[36] = 127, block0[39] = 2;
  block0[61] = 1;  // Modbus TCP: the table takes edits
  device.blocks[0] = block0;
  ASSERT_TRUE(p.OpenPage(device));
  ExpectWordedMessages(
      p.page.Grid(), p.grid, p.h.dir.path(),
      {{958, 2, 0, "255.255.255.255", kBadIpLine, "IP Address format is [192.168.1.1]"},
       {957, 7, 1, "G1", kBadMasterLine, "Address range in [0000-FFFF]"}});
}

}  // namespace
