// The "RTU Mapping" page and its grid MyCug3 on a KQ-40 document core with a
// scripted device: loading, the area mapping and end fields, the checks of
// typed cells, timing and start values, and what Apply writes.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/rtu_mapping_page.h"
#include "modules/framework/core/document/string_table.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fw::CRTUDlg;
using fw::MyCug3;
using fwtest::Bytes;

// The fields stand in the order of a unit's 12 bytes in the block: IP at 0, enable flag at 4,
// slave ID at 5, RX and RY counts at 6 and 8, read and write counts at 10 and 11. Block41 copies
// them out one by one, so padding in this struct does not matter.
struct Unit {
  std::uint32_t ip;
  std::uint8_t enable, slaveId;
  std::uint16_t rx, ry;
  std::uint8_t read, write;
};

// Enabled, timeout 500 ms, cycle 100 ms, starts M2000, M3000, D2000, D3000,
// reserved bytes set so a write shows that it leaves them out.
Bytes Block41(const std::array<Unit, 4>& units) {
  // Bytes 0-3 stay zero here. They are the place of the change mask, which a write fills in, so a
  // test that compares a whole payload has to put the mask there first.
  Bytes b(MyCug3::kBlockSize, 0);
  fw::PutBE16(b.data() + 4, 1);
  fw::PutBE16(b.data() + 6, 500);
  fw::PutBE16(b.data() + 8, 100);
  const std::uint16_t starts[4] = {2000, 3000, 2000, 3000};
  // The four areas follow one another as 16-bit starts from byte 10, in area order RX, RY, read,
  // write. Area 1's start is therefore at 10 + 2 * 1 = 12.
  for (int a = 0; a < 4; ++a) fw::PutBE16(b.data() + 10 + 2 * a, starts[a]);
  b[18] = b[19] = 0xEE;
  for (int k = 68; k < 80; ++k) b[k] = 0xEE;
  for (int r = 0; r < 4; ++r) {
    // Unit r begins at 20 + 12 * r, so the four of them fill bytes 20-67, between the two reserved
    // ranges.
    std::uint8_t* u = b.data() + 20 + 12 * r;
    fw::PutBE32(u, units[r].ip);
    u[4] = units[r].enable;
    u[5] = units[r].slaveId;
    fw::PutBE16(u + 6, units[r].rx);
    fw::PutBE16(u + 8, units[r].ry);
    u[10] = units[r].read;
    u[11] = units[r].write;
  }
  return b;
}

const std::array<Unit, 4> kUnits = {{
    {0xC0A8010A, 1, 1, 16, 8, 4, 2},
    {0xC0A8010B, 0, 2, 0, 16, 0, 0},  // unchecked, no RX: takes no RX addresses
    {0xC0A8010C, 1, 3, 32, 0, 10, 0},
    {0xC0A8010D, 2, 247, 0, 0, 0, 0},  // a flag other than 1 shows unchecked
}};

// Env does not derive from testing::Test, so a table test can build a new one for each case, while
// TEST_F tests get it through RtuMappingAreas.
struct Env : fwtest::PageHarness<CRTUDlg> {

  // Block 41 has to be replaced before the page opens, because the page takes its values from the
  // device while opening. A failed ASSERT here leaves this function alone; the calling test runs
  // on.
  void Open(const Bytes& block41 = Block41(kUnits)) {
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    device.blocks[41] = block41;
    ASSERT_TRUE(OpenPage(device));
  }
  MyCug3& G() { return page.Grid(); }
  std::vector<Bytes> Writes() { return fwtest::WritePayloads(h.link); }
  // The result is false when the grid refuses the text; the cell is then still being edited and
  // the caller must end that with CancelEdit.
  bool Type(int column, int row, const std::string& text) { return fwtest::TypeInCell(G(), column, row, text); }
  std::array<std::string, 4> Mapping(int column) {
    return {G().Text(column, 0), G().Text(column, 1), G().Text(column, 2), G().Text(column, 3)};
  }
  // Puts counts straight into an area's count column and redraws its mapping.
  void Counts(int area, int start, std::array<int, 4> counts) {
    // A count column stands directly left of its area's mapping column: mapping 4, 6, 8, 10
    // against counts 3, 5, 7, 9. The start goes through the kill-focus handler, which redraws the
    // mapping but would also refuse a start outside the area's limits, so callers pass valid ones.
    const int column = MyCug3::AreaColumn(area);
    for (int r = 0; r < 4; ++r) G().SetText(column - 1, r, std::to_string(counts[r]));
    page.m_startText[area] = std::to_string(start);
    page.OnStartKillFocus(area);
  }
};

struct RtuMappingAreas : ::testing::Test, Env {};

TEST_F(RtuMappingAreas, LoadsTheBlockAndMapsTheAreas) {
  Open();
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.m_timeout, "500");
  EXPECT_EQ(page.m_cycle, "100");
  EXPECT_EQ(page.m_startText, (std::array<std::string, 4>{"2000", "3000", "2000", "3000"}));
  EXPECT_EQ(G().Text(2, 0), "192.168.1.10");
  EXPECT_EQ(G().Text(1, 3), "247");
  EXPECT_EQ(G().Text(3, 2), "32");
  // Checked only for exactly 1; an unchecked unit is grey, a checked one black.
  const bool checked[4] = {true, false, true, false};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(G().Cell(0, r).checked, checked[r]) << r;
    EXPECT_EQ(G().Cell(0, r).picture, checked[r] ? MyCug3::kBmpChecked : MyCug3::kBmpUnchecked);
    EXPECT_EQ(G().Cell(3, r).textColour, checked[r] ? fw::kRgbBlack : fw::kRgbGreyText) << r;
    EXPECT_EQ(G().Cell(4, r).backColour, fw::kRgbYellow);
  }
  // A unit without a count takes no addresses; the next one goes on from there.
  EXPECT_EQ(Mapping(4), (std::array<std::string, 4>{"M2000", "----", "M2016", "----"}));
  // Unit 1 is unchecked, yet its 16 RY bits still take M3008 to M3023; the count decides who gets
  // addresses, not the tick.
  EXPECT_EQ(Mapping(6), (std::array<std::string, 4>{"M3000", "M3008", "----", "----"}));
  EXPECT_EQ(Mapping(8), (std::array<std::string, 4>{"D2000", "----", "D2004", "----"}));
  EXPECT_EQ(Mapping(10), (std::array<std::string, 4>{"D3000", "----", "----", "----"}));
  // An end is the start plus the sum of the counts minus one: RX 2000 + 16 + 32 - 1 = 2047, read
  // 2000 + 4 + 10 - 1 = 2013.
  EXPECT_EQ(page.m_endText, (std::array<std::string, 4>{"2047", "3023", "2013", "3001"}));
  // Filling the fields from the device must not count as an edit, or an untouched page would write
  // on Apply.
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(RtuMappingAreas, MappingCellsAndEndFields) {
  Open();
  // A cell is judged by its first address and the end field by the last one. In the first case
  // 4000 + 50 = 4050 and 4050 + 46 = 4096, so the third unit begins past 4095 and shows xxxx, as
  // does the end. In {1, 4095, {2, 1, 0, 0}} the first unit still shows M4095 although its second
  // bit no longer fits.
  struct Case {
    int area, start;
    std::array<int, 4> counts;
    std::array<std::string, 4> cells;
    std::string end;
    fw::Rgb colour;
  } cases[] = {
      {0, 4000, {50, 46, 1, 0}, {"M4000", "M4050", "xxxx", "----"}, "xxxx", fw::kRgbRed},
      {0, 4000, {50, 0, 46, 0}, {"M4000", "----", "M4050", "----"}, "4095", fw::kRgbBlack},
      {1, 2000, {0, 0, 0, 0}, {"----", "----", "----", "----"}, "----", fw::kRgbBlack},
      {1, 4095, {0, 1, 0, 0}, {"----", "M4095", "----", "----"}, "4095", fw::kRgbBlack},
      {1, 4095, {2, 1, 0, 0}, {"M4095", "xxxx", "----", "----"}, "xxxx", fw::kRgbRed},
      {2, 9990, {5, 5, 1, 0}, {"D9990", "D9995", "xxxx", "----"}, "xxxx", fw::kRgbRed},
      {3, 9990, {5, 0, 5, 0}, {"D9990", "----", "D9995", "----"}, "9999", fw::kRgbBlack},
  };
  for (const Case& c : cases) {
    const auto tag = std::to_string(c.area) + "@" + std::to_string(c.start);
    Counts(c.area, c.start, c.counts);
    EXPECT_EQ(Mapping(MyCug3::AreaColumn(c.area)), c.cells) << tag;
    EXPECT_EQ(page.m_endText[c.area], c.end) << tag;
    EXPECT_EQ(page.m_endColour[c.area], c.colour) << tag;
  }
}

TEST_F(RtuMappingAreas, AnAreaPastItsEndStopsApplyInAreaOrder) {
  Open();
  Counts(1, 4000, {97, 0, 0, 0});  // RY past M4095
  Counts(3, 9999, {0, 0, 2, 0});   // write registers past D9999
  // Two areas are wrong at once: RY ends at 4000 + 97 - 1 = 4096 and write at 9999 + 2 - 1 =
  // 10000. The message names RY, the lower area number.
  EXPECT_FALSE(page.OnApply());
  ASSERT_FALSE(site.boxes.empty());
  EXPECT_EQ(site.boxes.back().id, fw::IDS_RTU_RY_START_RANGE);
  EXPECT_EQ(site.boxes.back().text, "RY range in [2000-4095]");
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(page.IsModified());

  // 96 bits end exactly at 4095, which is allowed, so the next Apply gets past RY and reports the
  // write area.
  Counts(1, 4000, {96, 0, 0, 0});
  EXPECT_FALSE(page.OnApply());
  EXPECT_EQ(site.boxes.back().id, fw::IDS_RTU_WRITE_START_RANGE);
  Counts(3, 9998, {0, 0, 2, 0});
  // Earlier refusals are still in the list, so the count is taken here to show that the accepted
  // Apply adds no message.
  const auto shown = site.boxes.size();
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(site.boxes.size(), shown);
  EXPECT_EQ(Writes().size(), 1u);
}

// The texts of the page's messages, by string id, as the device's users read them.
std::string MessageText(int id) {
  static const std::map<int, std::string> texts = {
      {942, "Slave ID range in [1-247]"},
      {943, "RX+RY range in [0-256]"},
      {944, "Read/Write AO range in [0-64]"},
      {958, "IP Address format is [192.168.1.1]"},
      {984, "Communication Timeout range in [10-65535]"},
      {985, "Update Cycle range in [1-65535]"},
  };
  // at() throws for an id that is not in the table, so a message constant that moves to another
  // number fails the test instead of being compared with an empty text.
  return texts.at(id);
}

TEST(RtuMappingPage, TimingOutOfRangeIsRefusedAndRestored) {
  // The limits are tested from both sides: 9 and 65536 fail where 10 and 65535 pass for the
  // timeout, 0 and 65536 fail where 1 passes for the cycle. An empty field is refused as well, not
  // read as a number.
  struct Case {
    const char *timeout, *cycle;
    int message;  // 0: written
  } cases[] = {
      {"9", "100", fw::IDS_RTU_TIMEOUT_RANGE},  {"65536", "100", fw::IDS_RTU_TIMEOUT_RANGE},
      {"", "100", fw::IDS_RTU_TIMEOUT_RANGE},   {"10", "0", fw::IDS_RTU_CYCLE_RANGE},
      {"10", "65536", fw::IDS_RTU_CYCLE_RANGE}, {"65535", "1", 0},
  };
  for (const Case& c : cases) {
    // A new device, page and message list for each case; otherwise a restored field or an old
    // message could make a later case pass.
    Env e;
    auto& site = e.site;
    auto& page = e.page;
    e.Open();
    page.m_timeout = c.timeout;
    page.m_cycle = c.cycle;
    // Assigning the two strings tells the page nothing. This call stands for the edit's change
    // notice, without which Apply would find an untouched page.
    page.OnTimingChanged();
    const bool applied = page.OnApply();
    const auto tag = std::string(c.timeout) + "/" + c.cycle;
    EXPECT_EQ(applied, c.message == 0) << tag;
    if (c.message == 0) {
      ASSERT_EQ(e.Writes().size(), 1u) << tag;
      // Payload offsets are those of the block itself, since the mask occupies its first four
      // bytes. 65535 also shows that the value goes through as unsigned 16 bits.
      EXPECT_EQ(fw::GetBE16(e.Writes()[0].data() + 6), 65535) << tag;
      EXPECT_EQ(fw::GetBE16(e.Writes()[0].data() + 8), 1) << tag;
      continue;
    }
    ASSERT_EQ(site.boxes.size(), 1u) << tag;
    EXPECT_EQ(site.boxes[0].id, c.message) << tag;
    EXPECT_EQ(site.boxes[0].text, MessageText(c.message)) << tag;
    EXPECT_TRUE(e.Writes().empty()) << tag;
    // The refused field shows the device's value again.
    if (c.message == fw::IDS_RTU_TIMEOUT_RANGE) { EXPECT_EQ(page.m_timeout, "500") << tag; }
    if (c.message == fw::IDS_RTU_CYCLE_RANGE) { EXPECT_EQ(page.m_cycle, "100") << tag; }
  }
}

TEST_F(RtuMappingAreas, TypedCellsAreCheckedAndARefusalKeepsTheEdit) {
  Open();
  // The cases build on each other, as an accepted text stays in the grid. RX 200 in row 0 leaves
  // room for 256 - 200 = 56 in RY, so 57 is refused. Row 2 has RY 0 and takes an RX of 256.
  // Reordering the rows of this table changes the sums.
  struct Case {
    int column, row;
    const char* text;
    int message;  // 0: accepted
  } cases[] = {
      {1, 0, "0", fw::IDS_RTU_SLAVE_ID_RANGE},   {1, 0, "248", fw::IDS_RTU_SLAVE_ID_RANGE},
      {1, 0, "", fw::IDS_RTU_SLAVE_ID_RANGE},    {1, 0, "1", 0},
      {1, 0, "247", 0},                          {2, 0, "10.0.0.1", 0},
      {2, 0, "255.255.255.255", fw::IDS_IP_FORMAT}, {2, 0, "10.0.0", fw::IDS_IP_FORMAT},
      {2, 0, "10.0.0.256", fw::IDS_IP_FORMAT},   {3, 0, "200", 0},  // RY of row 0 is 8
      {5, 0, "57", fw::IDS_RTU_RX_RY_RANGE},     {5, 0, "56", 0},
      {3, 2, "257", fw::IDS_RTU_RX_RY_RANGE},    {3, 2, "256", 0},
      {7, 0, "65", fw::IDS_RTU_AO_RANGE},        {9, 0, "64", 0},
  };
  for (const Case& c : cases) {
    const auto tag = std::to_string(c.column) + "," + std::to_string(c.row) + "=" + c.text;
    const std::string before = G().Text(c.column, c.row);
    // The grid reports its refusals to its own site, not the page's, and the list is emptied so
    // that a case sees just its own message.
    grid.boxes.clear();
    const bool done = Type(c.column, c.row, c.text);
    EXPECT_EQ(done, c.message == 0) << tag;
    if (c.message == 0) {
      EXPECT_EQ(G().Text(c.column, c.row), c.text) << tag;
      EXPECT_TRUE(grid.boxes.empty()) << tag;
      continue;
    }
    ASSERT_EQ(grid.boxes.size(), 1u) << tag;
    EXPECT_EQ(grid.boxes[0].id, c.message) << tag;
    EXPECT_EQ(grid.boxes[0].text, MessageText(c.message)) << tag;
    // A refusal leaves the editor open with the old text put back in it, and the cell itself
    // unchanged.
    EXPECT_TRUE(G().Editing()) << tag;
    EXPECT_EQ(grid.editorText, before) << tag;
    EXPECT_EQ(G().Text(c.column, c.row), before) << tag;
    // The open editor has to be closed by hand, or the next case would start inside this one's
    // edit.
    G().CancelEdit();
  }
  EXPECT_EQ(page.Mask(0), CRTUDlg::kPageBit);
}

TEST_F(RtuMappingAreas, ACommittedCountMovesTheUnitsBelowAndTheEnd) {
  Open();
  EXPECT_TRUE(Type(3, 0, "100"));
  // RX of row 2 now begins at 2000 + 100 = 2100 and ends at 2100 + 32 - 1 = 2131. The write area
  // below works alike: 3000 + 2 = 3002, then 3002 + 64 - 1 = 3065.
  EXPECT_EQ(Mapping(4), (std::array<std::string, 4>{"M2000", "----", "M2100", "----"}));
  EXPECT_EQ(page.m_endText[0], "2131");
  EXPECT_TRUE(Type(9, 2, "64"));
  EXPECT_EQ(Mapping(10), (std::array<std::string, 4>{"D3000", "----", "D3002", "----"}));
  EXPECT_EQ(page.m_endText[3], "3065");
  EXPECT_TRUE(page.IsModified());
}

TEST_F(RtuMappingAreas, AnUncheckedUnitIsGreyAndClosedButKeepsItsAddresses) {
  Open();
  G().LeftClick(0, 0, true);
  EXPECT_FALSE(G().Cell(0, 0).checked);
  EXPECT_EQ(G().Cell(2, 0).textColour, fw::kRgbGreyText);
  EXPECT_EQ(page.Mask(0), CRTUDlg::kPageBit);
  EXPECT_FALSE(G().StartEdit(3, 0));
  EXPECT_EQ(Mapping(4)[2], "M2016");  // unit 0's 16 RX bits still come first
  // Space on the box ticks it again; the mapping columns never open.
  G().GotoCell(0, 0);
  EXPECT_TRUE(G().KeyDown(fw::kKeySpace));
  EXPECT_TRUE(G().Cell(0, 0).checked);
  EXPECT_EQ(G().Cell(2, 0).textColour, fw::kRgbBlack);
  // Row 0 is ticked again at this point, so the refusal comes from the mapping column and not from
  // a closed row.
  EXPECT_FALSE(G().StartEdit(4, 0));
}

TEST_F(RtuMappingAreas, TheEnableBoxSwitchesTheControlsAndTheGrid) {
  Open();
  page.m_enable = false;
  page.OnEnableClicked();
  for (int id : {CRTUDlg::IDC_TIMEOUT, CRTUDlg::IDC_CYCLE, CRTUDlg::IDC_RX_START,
                 CRTUDlg::IDC_RX_SPIN, CRTUDlg::IDC_WRITE_START, CRTUDlg::IDC_WRITE_SPIN}) {
    EXPECT_FALSE(page.IsControlEnabled(id)) << id;
  }
  // The box itself must stay usable, or the page could not be switched on again.
  EXPECT_TRUE(page.IsControlEnabled(CRTUDlg::IDC_ENABLE));
  EXPECT_FALSE(G().IsEnabled());
  // The grey pictures keep the two states apart, so a disabled grid still shows which units are
  // ticked.
  EXPECT_EQ(G().Cell(0, 0).picture, MyCug3::kBmpCheckedGrey);
  EXPECT_EQ(G().Cell(0, 1).picture, MyCug3::kBmpUncheckedGrey);
  EXPECT_EQ(G().Cell(1, 0).textColour, fw::kRgbGreyText);
  // A disabled grid ignores the click: row 2 stays ticked. Row 0 is ticked too, so the refused
  // edit below is due to the grid's state.
  G().LeftClick(0, 2, true);
  EXPECT_TRUE(G().Cell(0, 2).checked);
  EXPECT_FALSE(G().StartEdit(1, 0));
  EXPECT_EQ(page.Mask(0), CRTUDlg::kPageBit);
}

TEST_F(RtuMappingAreas, StartValuesFromTheEditAndTheUpDownControl) {
  Open();
  // Out of range when the edit is left: the message and the device's start.
  page.m_startText[0] = "1999";
  page.OnStartKillFocus(0);
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, fw::IDS_RTU_RX_START_RANGE);
  EXPECT_EQ(site.boxes[0].text, "RX range in [2000-4095]");
  EXPECT_EQ(page.m_startText[0], "2000");
  // The text and the number behind it are restored together; the mapping is drawn from the start,
  // so they must not drift apart.
  EXPECT_EQ(page.Start(0), 2000);
  // A moved start that is then refused goes back to the device's too.
  page.OnStartSpin(2, 2000, 5);
  EXPECT_EQ(page.Start(2), 2005);
  EXPECT_EQ(Mapping(8)[0], "D2005");
  page.m_startText[2] = "x";
  page.OnStartKillFocus(2);
  EXPECT_EQ(site.boxes.back().id, fw::IDS_RTU_READ_START_RANGE);
  // The value goes back to the 2000 held by the device, not to the 2005 last accepted on the page.
  EXPECT_EQ(page.Start(2), 2000);
  EXPECT_EQ(Mapping(8)[0], "D2000");
  // Accepted values move the mapping; the control stops at the area's ends.
  page.m_startText[3] = "9000";
  page.OnStartKillFocus(3);
  EXPECT_EQ(Mapping(10)[0], "D9000");
  EXPECT_EQ(page.m_endText[3], "9001");
  // Area 1 shows 3000 here, so the result comes from the reported position: 4095 + 1 is held at
  // 4095, and 2000 - 1 below at 2000.
  page.OnStartSpin(1, 4095, 1);
  EXPECT_EQ(page.m_startText[1], "4095");
  page.OnStartSpin(1, 2000, -1);
  EXPECT_EQ(page.m_startText[1], "2000");
  page.OnStartSpin(3, 9999, 1);
  EXPECT_EQ(page.m_startText[3], "9999");
  // Two refusals made two messages; stopping at an end is silent. Area 3 at 9999 with two
  // registers now runs past D9999, which is left for Apply to report.
  EXPECT_EQ(site.boxes.size(), 2u);
  EXPECT_EQ(page.Mask(0), CRTUDlg::kPageBit);
}

TEST_F(RtuMappingAreas, ApplyWritesTheWholeBlockWithOneBitAndTheReservedBytesAsHeld) {
  Open();
  EXPECT_TRUE(page.OnApply());  // untouched: nothing written
  EXPECT_TRUE(Writes().empty());

  page.m_startText[1] = "2500";
  page.OnStartKillFocus(1);
  EXPECT_TRUE(Type(1, 2, "9"));
  G().LeftClick(0, 1, true);
  EXPECT_TRUE(page.OnApply());
  ASSERT_EQ(Writes().size(), 1u);
  const Bytes w = Writes()[0];
  // The payload may be longer than the part the page knows, so the size is checked as a minimum
  // and the comparison below stops at kBlockSize.
  ASSERT_GE(w.size(), MyCug3::kBlockSize);
  Bytes expected = Block41(kUnits);
  // Three different kinds of edit still give one mask bit, because the page sends the block as a
  // whole.
  fw::PutBE32(expected.data(), 0x80000000);
  fw::PutBE16(expected.data() + 12, 2500);
  // Slave ID of unit 2: 20 + 24 + 5 = byte 49. The next line sets the enable flag of unit 1 at 20
  // + 12 + 4 = byte 36.
  expected[20 + 12 * 2 + 5] = 9;
  expected[20 + 12 * 1 + 4] = 1;
  expected[20 + 12 * 3 + 4] = 0;  // the flag 2 goes back as 0: the box was clear
  // The reserved bytes 18-19 and 68-79 go as the device holds them.
  EXPECT_EQ(Bytes(w.begin(), w.begin() + MyCug3::kBlockSize), expected);
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(RtuMappingAreas, RefreshMarksEveryField) {
  Open();
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  // A refresh counts as a change even though no field was touched, so the next Apply has something
  // to write.
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0x80000000u);
}

}  // namespace
