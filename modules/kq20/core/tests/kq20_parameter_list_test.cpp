// KQ-20's Parameter List on a scripted drive: the formats each attribute
// asks for, hidden rows, the tree's groups, the check boxes that edit the
// monitor selection and the selection rebuilt from the card's block 8.
#include <gtest/gtest.h>

#include "modules/kq20/core/monitor_selection.h"
#include "modules/kq20/core/parameter_list_page.h"
#include "support/kq20_harness.h"
#include "support/scripted_drive.h"

namespace {

using kq20test::Record;

// Ties one opened card, a scripted drive and the page together. Tests change registers or records
// before Read(), since that is when the page fetches them, and edit the card's block 8 afterwards
// through Node().
struct ListFixture {
  kq20test::Harness h;
  kq20test::ScriptedDrive drive;
  fwtest::FakePageSite site;
  kq20::CParamListDlg page;

  explicit ListFixture(int groups = 2) {
    auto card = kq20test::Kq20(7);
    fw::PutBE16(&card.blocks[0x0B][16], 0x0105);  // StationAddr: low byte 5
    // The card comes with patterned blocks. Clearing block 8 after its first four bytes leaves no
    // ranges in it, so a test starts from an empty monitor selection.
    std::fill(card.blocks[0x08].begin() + 4, card.blocks[0x08].end(), 0);
    h.link.devices = {card};
    h.doc->SearchModules();
    EXPECT_TRUE(h.doc->OpenNode(0));
    // Until this assignment the recording link answers requests with -1, so the drive sees nothing
    // of the opening.
    h.modbus.peer = &drive;
    drive.registers[0x2110] = 0x1400;
    drive.registers[0x2111] = static_cast<std::uint16_t>(groups);
    for (int g = 0; g < groups; ++g) {
      drive.groupNames[g] = "Group " + std::to_string(g);
      // Each group gets positions 0 to 99, so group 1 spans addresses 0x0100 to 0x0163. Attributes
      // 0 make the records plain, visible and writable.
      for (int p = 0; p < 100; ++p)
        drive.records[g].push_back(Record(static_cast<std::uint16_t>(p), 100, 0, 0, 0, "P", ""));
    }
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
  }
  void Read() {
    page.ReadDriveGroups();
    page.OnInitDialog();
  }
  fw::NodeRecord& Node() { return *h.doc->Nodes().Current(); }
};

TEST(Kq20ParameterList, FormatsByAttributes) {
  const struct {
    std::uint16_t attributes, value, defaultValue, minimum, maximum;
    // Expected order is value, default, minimum, maximum, and only the value carries the K or H
    // prefix. Bits 0x0300 give the number of decimals, 0x0080 the sign and 0x0040 hex for the
    // value alone. For example, 0xFF38 with 0x0280 is -200, shown as -2.00.
    std::array<std::string, 4> texts;
  } cases[] = {
      {0x0208, 1234, 500, 0, 6000, {"K12.34", "5.00", "0.00", "60.00"}},
      {0x0040, 0x1A2B, 1, 0, 0xFFFF, {"H1A2B", "1", "0", "65535"}},
      {0x0000, 0xFFFF, 7, 0, 0xFFFF, {"K65535", "7", "0", "65535"}},
      {0x0100, 15, 15, 0, 100, {"K1.5", "1.5", "0.0", "10.0"}},
      {0x0300, 1, 1000, 0, 9999, {"K0.001", "1.000", "0.000", "9.999"}},
      {0x0240, 0x00FF, 0, 0, 100, {"H00FF", "0.00", "0.00", "1.00"}},
      // Signed ones honour the sign, with decimals and without.
      {0x0280, 0xFF38, 0xFF38, 0x8000, 0x7FFF, {"K-2.00", "-2.00", "-327.68", "327.67"}},
      {0x0080, 0xFFF6, 0xFFFF, 0x8000, 0x7FFF, {"K-10", "-1", "-32768", "32767"}},
  };
  for (const auto& c : cases) {
    kq20::DriveParameterEntry e;
    e.attributes = c.attributes;
    e.value = c.value;
    e.defaultValue = c.defaultValue;
    e.minimum = c.minimum;
    e.maximum = c.maximum;
    EXPECT_EQ(kq20::ParameterValueTexts(e), c.texts) << std::hex << c.attributes;
  }
}

TEST(Kq20ParameterList, RowsOfAGroupWithoutHiddenOnes) {
  ListFixture f;
  f.drive.records[0][0] = Record(1234, 6000, 0, 0x0208, 500, "Speed", "Hz");
  // Bit 0x8000 is what hides this record. The record still occupies position 2's predecessor on
  // the drive, so later parameters keep their numbers.
  f.drive.records[0][1] = Record(0, 0, 0, 0x8000, 0, "Hidden", "");
  f.drive.records[0][2] = Record(0x1A2B, 0, 0, 0x0040, 0, "Pattern", "");
  f.Read();
  EXPECT_TRUE(f.page.Filled());
  EXPECT_EQ(f.page.CaptionText(), "Tavrin-T20 Parameters");
  EXPECT_EQ(f.page.TreeItems(), (std::vector<std::string>{"Tavrin-T20", "0 : Group 0", "1 : Group 1"}));
  EXPECT_EQ(f.page.RootImage(), 1);
  const auto& rows = f.page.Rows();
  // One hidden record out of the hundred leaves 99 rows.
  ASSERT_EQ(rows.size(), 99u);
  EXPECT_EQ(rows[0].columns, (std::array<std::string, 10>{"", "00-00", "0000", "Speed", "Hz", "K12.34",
                                                          "5.00", "0.00", "60.00", "Read-Only"}));
  // The hidden parameter leaves no gap.
  EXPECT_EQ(rows[1].columns[1], "00-02");
  // Row 1 shows the record at drive position 2: once something is hidden, row index and parameter
  // number differ.
  EXPECT_EQ(rows[1].columns[5], "H1A2B");
  EXPECT_EQ(rows[1].columns[9], "Writable");

  // Item 0 is the root, so item 2 is group 1.
  f.page.OnSelChangedTree(2);
  EXPECT_EQ(f.page.Rows()[0].columns[1], "01-00");
  f.page.OnSelChangedTree(0);  // the root lists group 0
  EXPECT_EQ(f.page.Rows()[0].columns[1], "00-00");
}

TEST(Kq20ParameterList, UnreadDriveShowsTheEmptyRoot) {
  ListFixture f;
  // Names and records stay scripted; a zero group count alone is enough to leave the page
  // unfilled.
  f.drive.registers[0x2111] = 0;
  f.Read();
  EXPECT_FALSE(f.page.Filled());
  EXPECT_EQ(f.page.TreeItems(), (std::vector<std::string>{"N/A"}));
  EXPECT_EQ(f.page.RootImage(), 0);
  EXPECT_TRUE(f.page.Rows().empty());
}

TEST(Kq20ParameterList, CheckBoxesEditTheSelection) {
  ListFixture f;
  f.Read();
  // Activation loads the selection from block 8, empty here, so the clicks must come after it.
  ASSERT_TRUE(f.page.OnSetActive());
  f.page.OnClickList(3);  // 00-03
  f.page.OnClickList(1);  // 00-01
  const auto& sel = f.h.doc->MonitorSelection;
  EXPECT_TRUE(f.h.doc->MonitorSelectionChanged);
  // Entries are kept in address order, not click order: row 3 was clicked first, yet 0x0001 comes
  // first.
  EXPECT_EQ(sel[0].address, 0x0001);
  EXPECT_EQ(sel[0].station, 5);
  EXPECT_EQ(sel[0].used, 1);
  EXPECT_EQ(sel[0].classDigit, 4);
  EXPECT_EQ(sel[0].known, 1);
  EXPECT_EQ(sel[1].address, 0x0003);
  EXPECT_TRUE(f.page.Rows()[1].checked);
  EXPECT_EQ(f.page.SelectedRow(), 1);
  f.page.OnClickList(3);  // unchecked again
  EXPECT_FALSE(f.page.Rows()[3].checked);
  EXPECT_EQ(sel[0].address, 0x0001);
  // Unchecking row 3 frees its entry and leaves 0x0001 in place.
  EXPECT_TRUE(sel[1].Free());
}

TEST(Kq20ParameterList, AHundredAddressesAreTheMost) {
  ListFixture f;
  f.Read();
  // Block 8 already watches 100 addresses of group 1.
  auto b8 = f.Node().Block(0x08);
  // A range is given as count, station and first address, so 100 from 0x0100 ends at 0x0163 and
  // fills every entry.
  kq20::SetWordRange(b8, 0, {100, 5, 0x0100, 4});
  ASSERT_TRUE(f.page.OnSetActive());
  EXPECT_EQ(f.h.doc->MonitorSelection[99].address, 0x0163);
  // This would be the 101st address, so the page shows a box and leaves the row unchecked.
  f.page.OnClickList(0);
  ASSERT_EQ(f.site.boxes.size(), 1u);
  EXPECT_EQ(f.site.boxes[0].id, 977);
  EXPECT_EQ(f.site.boxes[0].text, "Account Max.=100");
  EXPECT_FALSE(f.page.Rows()[0].checked);
  EXPECT_TRUE(f.h.doc->MonitorSelectionChanged);
}

TEST(Kq20ParameterList, SelectionFromTheCardsRanges) {
  ListFixture f;
  f.Read();
  auto b8 = f.Node().Block(0x08);
  kq20::SetWordRange(b8, 0, {3, 5, 0x0001, 4});
  kq20::SetWordRange(b8, 1, {0, 5, 0x0050, 4});   // no count: empty
  kq20::SetWordRange(b8, 2, {3, 5, 0x0002, 4});   // 0x0002 and 0x0003 already held
  kq20::SetWordRange(b8, 3, {1, 5, 0x0900, 4});   // not a listed parameter
  f.page.LoadMonitorSelectionFromRecord();
  const auto& sel = f.h.doc->MonitorSelection;
  // The first range gives 1, 2 and 3, the third adds only 4 because 2 and 3 are held already, and
  // the fourth adds 0x0900.
  const std::uint16_t addresses[] = {0x0001, 0x0002, 0x0003, 0x0004, 0x0900};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sel[i].address, addresses[i]) << i;
    EXPECT_EQ(sel[i].station, 5) << i;
    // An address the drive does not list is still kept, but with known at 0.
    EXPECT_EQ(sel[i].known, i < 4 ? 1 : 0) << i;
  }
  EXPECT_TRUE(sel[5].Free());
  ASSERT_TRUE(f.page.OnSetActive());
  EXPECT_TRUE(f.page.Rows()[1].checked);
  EXPECT_FALSE(f.page.Rows()[5].checked);
  // Ranges over 100 addresses in all: the selection holds the first 100.
  kq20::SetWordRange(b8, 0, {90, 5, 0x0000, 4});
  // The first range takes 90 entries, 0x0000 to 0x0059, leaving ten for this one. The 0x0900 range
  // is still in the block but finds no room.
  kq20::SetWordRange(b8, 2, {90, 5, 0x0100, 4});
  f.page.LoadMonitorSelectionFromRecord();
  EXPECT_EQ(sel[89].address, 0x0059);
  EXPECT_EQ(sel[90].address, 0x0100);
  EXPECT_EQ(sel[99].address, 0x0109);  // the tenth of the second range
}

TEST(Kq20ParameterList, RefusedWhileTheCardWantsALogin) {
  ListFixture f;
  f.Read();
  // Set after the read, so the page has its data and only the login can be the cause of the
  // refusal.
  f.h.doc->SetLoginRequired(true);
  EXPECT_FALSE(f.page.OnSetActive());
}

}  // namespace
