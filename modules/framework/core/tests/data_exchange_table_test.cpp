// The "Data Exchange" table page and its grid MyCug2 on a KQ-40 document
// core with a scripted device: loading, cell checks, change bits, writes,
// paste, and CSV files.
#include <gtest/gtest.h>

#include <map>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/data_exchange_table_page.h"
#include "modules/framework/core/document/string_table.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fw::MyCug2;
using fwtest::Bytes;
using fwtest::ReadFile;
using fwtest::WriteFile;

// Block 32 with entry 0 (read D100..+10 from D200, write D4000 to hex FFF0,
// 16 registers) and entry 1 (an unknown slave type byte 5).
Bytes Block32() {
  // After the mask (0), enable word (4), condition code (6) and entry check bits (8, entry 0 in
  // the top bit) come arrays with one element per entry: IP addresses at 12, read slave address
  // 108, read quantity 156, read master address 204, write slave address 252, write quantity 300,
  // write master address 348, station 396, then the read and write type bytes at 444 and 468.
  // Entry e is found at base + e times the element size, so entry 1's read slave address is at 108
  // + 2 = 110.
  Bytes b(MyCug2::kBlockSize, 0);
  fw::PutBE16(b.data() + 4, 1);
  fw::PutBE16(b.data() + 6, 2);
  fw::PutBE32(b.data() + 8, 0x80000000);
  fw::PutBE32(b.data() + 12, 0xC0A8010A);
  fw::PutBE16(b.data() + 396, 7);
  fw::PutBE16(b.data() + 204, 100);
  fw::PutBE16(b.data() + 108, 200);
  fw::PutBE16(b.data() + 156, 10);
  fw::PutBE16(b.data() + 348, 4000);
  b[468] = 1;
  fw::PutBE16(b.data() + 252, 0xFFF0);
  fw::PutBE16(b.data() + 300, 16);
  b[444 + 1] = 5;
  fw::PutBE16(b.data() + 108 + 2, 0x1A);
  return b;
}

// Carries the device's IP address at 36 and the protocol number at 60, which together with the
// firmware version decides which controls the page enables.
Bytes Block0(std::uint16_t protocol) {
  Bytes b(64, 0);
  fw::PutBE32(b.data() + 36, 0x7F000002);
  fw::PutBE16(b.data() + 60, protocol);
  return b;
}

// The texts of the grid's messages, by string id, as the device's users read them.
std::string MessageText(int id) {
  static const std::map<int, std::string> texts = {
      {958, "IP Address format is [192.168.1.1]"},
      {959, "Quantity range in [0-100]"},
      {965, "Station range in [0-255]"},
      {987, "(Master Address + Quantity) range in [0-4095] or [4096-9999]"},
      {988, "D - > (Slave Device + Quantity) range in [0-4095] or [4096-9999]"},
  };
  // at() throws for an id that is not listed, so a cell check case that expects a further message
  // needs its text added above.
  return texts.at(id);
}

// Opening is left to each test instead of SetUp, since the firmware, the protocol and block 32
// have to be chosen before the page loads. The defaults, firmware 0x0209 with protocol 1, leave
// the grid and its type drop lists usable.
struct Page : ::testing::Test, fwtest::PageHarness<fw::CDataExch1Dlg> {
  std::vector<std::pair<int, int>> notes;

  void Open(std::uint16_t firmware = 0x0209, std::uint16_t protocol = 1,
            Bytes block32 = Block32()) {
    auto device = fwtest::Kq40Device(1, 0x7F000002, firmware);
    device.blocks[32] = std::move(block32);
    device.blocks[0] = Block0(protocol);
    ASSERT_TRUE(OpenPage(device));
  }
  MyCug2& G() { return page.Grid(); }
  std::vector<Bytes> Writes() { return fwtest::WritePayloads(h.link); }
  // Goes through the cell editor and so through the cell checks, returning whether the text was
  // accepted. G().SetText puts a text in directly without a message, which lets tests build values
  // that typing would refuse.
  bool Type(int column, int row, const std::string& text) { return fwtest::TypeInCell(G(), column, row, text); }
  std::vector<std::string> AllTexts() { return fwtest::AllTexts(G()); }
};

TEST_F(Page, LoadsTheBlockIntoTheCells) {
  Open();
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.m_condition, 1);  // code 2, "Always Enable"
  EXPECT_TRUE(G().Cell(0, 0).checked);
  EXPECT_EQ(G().Cell(0, 0).picture, MyCug2::kBmpChecked);
  EXPECT_EQ(G().Text(1, 0), "7");
  EXPECT_EQ(G().Text(2, 0), "192.168.1.10");
  // An entry takes two grid rows, 2e for its read half and 2e + 1 for its write half. These are
  // columns 3 to 8 of entry 0: master area, master address, arrow, slave type, slave address,
  // quantity.
  const std::vector<std::string> read = {"D", "100", "", "D", "200", "10"};
  const std::vector<std::string> write = {"D", "4000", "", "Hex", "FFF0", "16"};
  for (int c = 3; c <= 8; ++c) {
    EXPECT_EQ(G().Text(c, 0), read[c - 3]) << c;
    EXPECT_EQ(G().Text(c, 1), write[c - 3]) << c;
  }
  // The input mask follows the slave type: a Hex address takes up to four letters or digits.
  EXPECT_EQ(G().Cell(7, 1).mask, "aaaa");
  EXPECT_EQ(G().Cell(5, 0).picture, MyCug2::kBmpReadArrow);
  EXPECT_EQ(G().Cell(5, 1).picture, MyCug2::kBmpWriteArrow);
  // A type byte the page does not know shows "X" and its address in hex.
  EXPECT_EQ(G().Text(6, 2), "X");
  EXPECT_EQ(G().Text(7, 2), "1A");
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(Page, FirmwareAndProtocolDecideWhatCanBeUsed) {
  struct Case {
    std::uint16_t firmware, protocol;
    // box is the enable check box, rest the import button and the grid, dropList whether the slave
    // type can be chosen. Firmware 0x0203 has no type choice; at 0x0209 protocol 0 switches off
    // the box and the rest, yet the type cells are still drop lists.
    bool box, rest, dropList;
  } cases[] = {
      {0x0203, 0, true, true, false},  {0x0204, 0, true, true, true},
      {0x0208, 0, true, true, true},   {0x0209, 0, false, false, true},
      {0x0209, 1, true, true, true},   {0x0209, 7, true, true, true},
  };
  for (const Case& c : cases) {
    // Every case gets its own harness and page, because firmware and protocol are read from the
    // device while the node is opened and the page initialised.
    fwtest::Harness h;
    fw::CDataExch1Dlg p;
    auto device = fwtest::Kq40Device(1, 0x7F000002, c.firmware);
    device.blocks[32] = Block32();
    device.blocks[0] = Block0(c.protocol);
    h.link.devices = {device};
    h.FindAndChoose(0);
    ASSERT_TRUE(h.doc->OpenNode(0));
    p.SetDocument(h.doc.get());
    p.OnInitDialog();
    const auto tag = std::to_string(c.firmware) + "/" + std::to_string(c.protocol);
    EXPECT_EQ(p.IsControlEnabled(fw::CDataExch1Dlg::IDC_ENABLE), c.box) << tag;
    EXPECT_EQ(p.IsControlEnabled(fw::CDataExch1Dlg::IDC_IMPORT), c.rest) << tag;
    EXPECT_EQ(p.Grid().IsEnabled(), c.rest) << tag;
    EXPECT_EQ(p.Grid().Cell(6, 0).kind == fw::CellKind::DropList, c.dropList) << tag;
    // Without a type choice a click on the type column does nothing.
    p.Grid().LeftClick(6, 0, true);
    // The click changes something only if the grid is enabled and the cell is a drop list: 0x0203
    // fails the second condition, 0x0209 with protocol 0 the first.
    EXPECT_EQ(p.IsModified(), c.rest && c.dropList) << tag;
  }
}

TEST_F(Page, DisabledGridIsGreyAndIgnoresInput) {
  Open(0x0209, 1);
  page.m_enable = false;
  page.OnEnableClicked();
  EXPECT_FALSE(G().IsEnabled());
  EXPECT_EQ(G().Cell(0, 0).picture, MyCug2::kBmpCheckedGrey);
  EXPECT_EQ(G().Cell(5, 1).picture, MyCug2::kBmpWriteArrowGrey);
  EXPECT_EQ(G().Cell(1, 0).textColour, fw::kRgbGreyText);
  // Taken after OnEnableClicked, which marks a change of its own; the clicks below must add
  // nothing to it.
  const auto mask = page.Mask(0);
  G().LeftClick(0, 2, true);
  G().LeftClick(4, 3, true);
  EXPECT_FALSE(G().Cell(0, 2).checked);
  EXPECT_FALSE(G().Editing());
  EXPECT_EQ(G().CurrentRow(), 3);  // the click still moves the current cell
  EXPECT_EQ(page.Mask(0), mask);
}

TEST_F(Page, CellChecksKeepTheEditOpenWithTheOldText) {
  Open();
  struct Case {
    int column, row;
    // The area checks add the quantity to the address, so the quantity decides whether the typed
    // address fits. 4000 + 96 = 4096 is accepted, as the last register used is D4095; with 97 the
    // area would run across the border to D4096. Likewise 9900 + 100 ends at D9999, and 9901 goes
    // one too far.
    const char* quantity;  // put into column 8 of the row first
    const char* text;
    int message;  // 0: accepted
  } cases[] = {
      {4, 4, "96", "4000", 0},
      {4, 4, "97", "4000", fw::IDS_MASTER_AREA_RANGE},
      {4, 4, "100", "9900", 0},
      {4, 4, "100", "9901", fw::IDS_MASTER_AREA_RANGE},
      {7, 4, "96", "4000", 0},
      {7, 4, "97", "4000", fw::IDS_SLAVE_D_AREA_RANGE},
      {1, 4, "0", "255", 0},
      {1, 4, "0", "256", fw::IDS_STATION_RANGE},
      {2, 4, "0", "1.2.3.4", 0},
      {2, 4, "0", "255.255.255.255", fw::IDS_IP_FORMAT},
      {2, 4, "0", "1.2.3", fw::IDS_IP_FORMAT},
      {2, 4, "0", "1.2.3.4.5", fw::IDS_IP_FORMAT},
      {2, 4, "0", "1.2.3.256", fw::IDS_IP_FORMAT},
      {8, 4, "0", "100", 0},
      {8, 4, "0", "101", fw::IDS_QUANTITY_RANGE},
  };
  for (const Case& c : cases) {
    // Both addresses are set to 0 so that a value left by the previous case cannot fail the area
    // check in place of the one under test.
    G().SetText(8, c.row, c.quantity);
    G().SetText(4, c.row, "0");
    G().SetText(7, c.row, "0");
    const std::string before = G().Text(c.column, c.row);
    grid.boxes.clear();
    const bool done = Type(c.column, c.row, c.text);
    const std::string tag = std::to_string(c.column) + " " + c.text;
    EXPECT_EQ(done, c.message == 0) << tag;
    if (c.message) {
      ASSERT_EQ(grid.boxes.size(), 1u) << tag;
      EXPECT_EQ(grid.boxes[0].id, c.message) << tag;
      EXPECT_EQ(grid.boxes[0].text, MessageText(c.message)) << tag;
      EXPECT_TRUE(G().Editing()) << tag;
      EXPECT_EQ(grid.editorText, before) << tag;
      EXPECT_EQ(G().Text(c.column, c.row), before) << tag;
      // A refused text leaves the editor open, so it has to be closed before the next case types
      // into another cell.
      G().CancelEdit();
    } else {
      EXPECT_EQ(G().Text(c.column, c.row), c.text) << tag;
    }
  }
  // Hex slave addresses: the area ends at FFFF.
  G().SetText(8, 1, "17");
  EXPECT_FALSE(Type(7, 1, "FFF0"));
  EXPECT_EQ(grid.boxes.back().id, fw::IDS_SLAVE_HEX_AREA_RANGE);
  G().CancelEdit();
  G().SetText(8, 1, "16");
  EXPECT_TRUE(Type(7, 1, "fff0"));
  EXPECT_FALSE(Type(7, 1, "FG"));
  EXPECT_EQ(grid.boxes.back().id, fw::IDS_ADDRESS_RANGE_HEX);
}

TEST_F(Page, ChangeBitsFollowTheCellsAndApplyWritesThem) {
  Open();
  page.OnApply();
  EXPECT_TRUE(Writes().empty());  // nothing touched, nothing written

  G().LeftClick(0, 1, true);  // the write row's box belongs to the entry
  EXPECT_FALSE(G().Cell(0, 0).checked);
  // All check boxes share this one bit, 0x20000000, whichever entry was clicked; which boxes are
  // set travels in the word at offset 8.
  EXPECT_EQ(page.Mask(0), fw::CDataExch1Dlg::kEntryMaskBit);
  ASSERT_TRUE(Type(1, 4, "9"));  // third entry
  // The other cells have one bit per entry, 0x10000000 shifted right by the entry number: entry 2
  // (rows 4 and 5) gives 0x04000000.
  EXPECT_EQ(page.Mask(0), 0x20000000u | 0x04000000u);
  EXPECT_TRUE(page.IsModified());

  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& w = writes[0];
  ASSERT_EQ(w.size(), MyCug2::kBlockSize);
  EXPECT_EQ(fw::GetBE32(w.data()), 0x24000000u);
  EXPECT_EQ(fw::GetBE16(w.data() + 4), 1);
  EXPECT_EQ(fw::GetBE16(w.data() + 6), 2);
  // Entry 0 was the only one checked, so clearing its box empties the whole word. The station of
  // entry 2 is at 396 + 2 * 2.
  EXPECT_EQ(fw::GetBE32(w.data() + 8), 0u);
  EXPECT_EQ(fw::GetBE16(w.data() + 396 + 4), 9);
  EXPECT_EQ(fw::GetBE16(w.data() + 252), 0xFFF0);
  EXPECT_EQ(w[468], 1);
  EXPECT_EQ(w[445], 5);  // the unknown type byte goes back as it came
  EXPECT_EQ(fw::GetBE16(w.data() + 110), 0x1A);
  EXPECT_EQ(page.Mask(0), 0u);  // reloaded
  // The first write has to be dropped from the record, or the check that a second Apply sends
  // nothing would find it.
  h.link.sentRequests.clear();
  page.OnApply();
  EXPECT_TRUE(Writes().empty());
}

TEST_F(Page, ApplyRefusesASlaveAreaBeyondItsEnd) {
  // Either row of an entry: the read row's and the write row's area.
  struct Case {
    int row;
    const char* type;
    const char* slave;
    const char* quantity;
    int message;
  };
  const Case cases[] = {
      {0, "D", "4090", "10", 988},     // D4090 + 10 crosses D4095
      {1, "D", "4090", "10", 988},
      {1, "D", "9995", "6", 988},      // past D9999
      {1, "Hex", "FFF0", "17", 989},   // past FFFF
      {0, "Hex", "FFF1", "16", 989},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.type + " " + c.slave);
    // Starts each case from the device's values, since a refused Apply keeps the edits of the case
    // before.
    page.LoadFromRecord();
    h.link.sentRequests.clear();
    grid.boxes.clear();
    // The type comes before the address because choosing from the drop list resets the slave
    // address to 0 and changes its input mask.
    if (G().Text(6, c.row) != c.type) {
      G().DropListOpened(6, c.row);
      G().DropListSelected(6, c.row, c.type);
    }
    G().SetText(7, c.row, c.slave);
    G().SetText(8, c.row, c.quantity);
    // Apply sends nothing while no change is marked. Reporting a condition change makes it go on
    // to check the table, where the values put in by SetText must be caught.
    page.OnConditionChanged();
    EXPECT_FALSE(page.OnApply());
    EXPECT_TRUE(Writes().empty());
    ASSERT_EQ(grid.boxes.size(), 1u);
    EXPECT_EQ(grid.boxes[0].id, c.message);
    // The refused edits stay marked, so a corrected table can be applied later.
    EXPECT_TRUE(page.IsModified());
  }
}

TEST_F(Page, DropListChangeResetsTheAddressAndItsMask) {
  Open();
  G().DropListOpened(6, 0);
  G().DropListSelected(6, 0, "Hex");
  EXPECT_EQ(G().Text(6, 0), "Hex");
  EXPECT_EQ(G().Text(7, 0), "0");
  EXPECT_EQ(G().Cell(7, 0).mask, "aaaa");
  // Type and address both belong to entry 0, so the reset address adds no bit beyond that entry's
  // own.
  EXPECT_EQ(page.Mask(0), 0x10000000u);
}

TEST_F(Page, RefreshMarksEverything) {
  Open();
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  // Bits 31 to 5: the 24 entry bits 0x1FFFFFE0, the shared check box bit 0x20000000 and the two
  // bits above it. The lowest five bits stay clear.
  EXPECT_EQ(page.Mask(0), 0xFFFFFFE0u);
  EXPECT_TRUE(page.IsModified());
}

TEST_F(Page, PasteIsAllOrNothing) {
  Open();
  // PasteText fills cells to the right and down from the current cell, so GotoCell sets where a
  // paste begins.
  G().GotoCell(7, 0);
  EXPECT_EQ(G().CopyText(7, 0, 8, 1), "200\t10\r\nFFF0\t16\r\n");
  // Slave address and quantity of the read row.
  EXPECT_TRUE(G().PasteText("300\t20"));
  EXPECT_EQ(G().Text(7, 0), "300");
  EXPECT_EQ(G().Text(8, 0), "20");
  // Both pasted cells lie in entry 0 and share its single bit.
  EXPECT_EQ(page.Mask(0), 0x10000000u);

  const auto before = AllTexts();
  struct Case {
    int column, row;
    const char* text;
    int message;  // 0: refused without a message
  } refused[] = {
      {7, 0, "4090\t10", fw::IDS_SLAVE_D_AREA_RANGE},  // the pasted pair checked together
      {8, 0, "50\r\n500", fw::IDS_MASTER_AREA_RANGE},  // the second row fails
      {3, 0, "D", 0},                                  // a fixed cell
      {8, 47, "1\r\n2", 0},                            // past the last row
      {8, 0, "1\t2", 0},                               // past the last column
      {1, 0, "12a", 0},                                // outside the input mask
  };
  for (const Case& c : refused) {
    grid.boxes.clear();
    G().GotoCell(c.column, c.row);
    // A refused paste must leave every text as it was, whether or not a message explains the
    // refusal.
    EXPECT_FALSE(G().PasteText(c.text)) << c.text;
    EXPECT_EQ(AllTexts(), before) << c.text;
    if (c.message) {
      ASSERT_EQ(grid.boxes.size(), 1u) << c.text;
      EXPECT_EQ(grid.boxes[0].id, c.message);
    } else {
      EXPECT_TRUE(grid.boxes.empty()) << c.text;
    }
  }
}

TEST_F(Page, CsvRoundTripKeepsTheCellsAndMarksEveryEntry) {
  Open();
  const std::string path = Path("table.csv");
  ASSERT_TRUE(G().ExportCsv(path));
  const std::string file = ReadFile(path);
  const std::string header =
      "Enable,Slave ID,IP Address,Master Device (D Address) <=,Slave Device (D / Hex),"
      "Slave Device (D / Hex Addr.),Quantity,Master Device (D Address) =>,"
      "Slave Device (D / Hex),Slave Device (D / Hex Addr.),Quantity\r\n";
  EXPECT_EQ(file.substr(0, header.size()), header);
  // Each file line holds a whole entry in 11 fields: check box, station and IP address once, then
  // master address, type, slave address and quantity for the read row and again for the write row.
  EXPECT_EQ(file.substr(header.size(), 56),
            "true,7,192.168.1.10,100,D,200,10,4000,Hex,FFF0,16\r\n"
            "false");
  // Entry 1 carries the unknown type "X", which the file cannot bring back.
  auto plainD = [this] {
    G().DropListOpened(6, 2);
    G().DropListSelected(6, 2, "D");
    // Choosing D has reset the address to 0; 26 is the decimal form of the device's 1A hex.
    G().SetText(7, 2, "26");
  };
  plainD();
  ASSERT_TRUE(G().ExportCsv(path));
  const auto exported = AllTexts();
  G().SetText(1, 0, "99");
  page.LoadFromRecord();
  plainD();
  page.LoadFromRecord();
  plainD();
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(AllTexts(), exported);
  // An import marks the check box bit and all 24 entries even where the values are the same. The
  // two top bits stay clear, as the file holds entries only.
  EXPECT_EQ(page.Mask(0), 0x20000000u | 0x1FFFFFE0u);
}

TEST_F(Page, EveryTypeByteTheDeviceHoldsComesBackFromTheProgramsOwnFile) {
  // Entry 1 reads with type byte 5 (Block32), entry 2 writes with 0xFF.
  Bytes b = Block32();
  // Entry 2's write half: type byte at 468 + 2, slave address at 252 + 2 * 2. It is shown in row
  // 5.
  b[468 + 2] = 0xFF;
  fw::PutBE16(b.data() + 252 + 4, 0xBEEF);
  Open(0x0209, 1, b);
  const std::string path = Path("types.csv");
  ASSERT_TRUE(G().ExportCsv(path));
  const std::string file = ReadFile(path);
  // An unknown type is exported as X with its byte as two hex digits, and the address next to it
  // is in hex. The grid itself shows a bare X for both 5 and FF, so only the file's digits tell
  // them apart.
  EXPECT_NE(file.find("\r\nfalse,0,0.0.0.0,0,X05,1A,0,0,D,0,0\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nfalse,0,0.0.0.0,0,D,0,0,0,XFF,BEEF,0\r\n"), std::string::npos);

  // The table made plain, then the file read back.
  for (int row : {2, 5}) {
    // Overwrites both unknown types, so the bytes found in the write below can only have come from
    // the file.
    G().DropListOpened(6, row);
    G().DropListSelected(6, row, "D");
  }
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(G().Text(6, 2), "X");
  EXPECT_EQ(G().Text(7, 2), "1A");
  EXPECT_EQ(G().Text(6, 5), "X");
  EXPECT_EQ(G().Text(7, 5), "BEEF");
  ASSERT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0][445], 5);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 110), 0x1A);
  EXPECT_EQ(writes[0][470], 0xFF);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 256), 0xBEEF);

  // A type written by hand in any case, one digit or two.
  WriteFile(path, "h\r\ntrue,1,10.0.0.1,0,x7,ff,1,0,xA0,10,0\r\n");
  ASSERT_TRUE(G().ImportCsv(path));
  h.link.sentRequests.clear();
  ASSERT_TRUE(page.OnApply());
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_EQ(Writes()[0][444], 7);
  EXPECT_EQ(fw::GetBE16(Writes()[0].data() + 108), 0xFF);
  EXPECT_EQ(Writes()[0][468], 0xA0);
  EXPECT_EQ(fw::GetBE16(Writes()[0].data() + 252), 0x10);
}

TEST_F(Page, DamagedCsvChangesNothing) {
  Open();
  const std::string head = "h\r\n";
  const std::string good = "true,1,10.0.0.1,0,D,0,0,0,d,0,0\r\n";
  struct Case {
    std::string lines;
    std::string message;
  } cases[] = {
      {"X" + good.substr(4), "No.1 Enable value range in [True | False]"},
      {"true,1,10.0.0.1,0,X,0,0,0,D,0,0\r\n", "No.1 Device type range in [D | Hex]"},
      {"true,1,10.0.0.1,0,X100,0,0,0,D,0,0\r\n", "No.1 Device type range in [D | Hex]"},
      {"true,1,10.0.0.1,0,D,0,0,0,XG,0,0\r\n", "No.1 Device type range in [D | Hex]"},
      {"true,1,10.0.0.1,0,X05,10000,0,0,D,0,0\r\n", "No.1 Address range in [0000-FFFF]"},
      {good + good + "true,1,10.0.0.1\r\n", "No.5 File format error"},
      {"true,1,255.255.255.255,0,D,0,0,0,D,0,0\r\n", "No.1 IP Address format is [192.168.1.1]"},
      {"true,1,10.0.0,0,D,0,0,0,D,0,0\r\n", "No.1 IP Address format is [192.168.1.1]"},
      {"true,1,10.0.0.1,0,D,10000,0,0,D,0,0\r\n", "No.1 D range in [0-9999]"},
      {"true,1,10.0.0.1,0,D,0,0,0,Hex,10000,0\r\n", "No.1 Address range in [0000-FFFF]"},
      {"true,1,10.0.0.1,10000,D,0,0,0,D,0,0\r\n", "No.1 Address range in [0000-FFFF]"},
      // Values a typed cell refuses are refused from the file too.
      {"true,300,10.0.0.1,0,D,0,0,0,D,0,0\r\n", "No.1 Station range in [0-255]"},
      {"true,1,10.0.0.1,0,D,0,500,0,D,0,0\r\n", "No.1 Quantity range in [0-100]"},
      {"true,1,10.0.0.1,4000,D,0,97,0,D,0,0\r\n",
       "No.1 (Master Address + Quantity) range in [0-4095] or [4096-9999]"},
  };
  // One snapshot serves all cases, so a change left behind by any refused file would also show in
  // the cases after it.
  const auto before = AllTexts();
  for (const Case& c : cases) {
    grid.boxes.clear();
    const std::string path = Path("bad.csv");
    WriteFile(path, head + c.lines);
    EXPECT_FALSE(G().ImportCsv(path)) << c.message;
    ASSERT_EQ(grid.boxes.size(), 1u) << c.message;
    EXPECT_EQ(grid.boxes[0].text, c.message);
    EXPECT_EQ(AllTexts(), before) << c.message;
    EXPECT_FALSE(page.IsModified()) << c.message;
  }
}

TEST_F(Page, ImportKeepsBlankLinesAndClearsTheRest) {
  Open();
  const std::string path = Path("in.csv");
  // The blank line uses up entry 0's place, so the next line goes to entry 1, rows 2 and 3. The
  // words TRUE, d and HEX are accepted in either case, and the type appears in the grid's own
  // spelling.
  WriteFile(path, "h\r\n\r\nTRUE,3,10.0.0.3,1,d,2,3,4,HEX,ab,5\r\n");
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(G().Text(2, 0), "192.168.1.10");  // blank line: entry 0 as it was
  EXPECT_EQ(G().Text(2, 2), "10.0.0.3");
  EXPECT_EQ(G().Text(6, 3), "Hex");
  EXPECT_EQ(G().Text(7, 3), "ab");
  EXPECT_EQ(G().Text(2, 4), "");  // entries after the file's last are emptied
  EXPECT_FALSE(G().Cell(0, 4).checked);
  EXPECT_EQ(G().Text(6, 5), "D");  // the type column keeps its text

  // A file with a header and no entry lines clears every entry, entry 0 included; only a blank
  // line in an entry's place keeps it.
  WriteFile(path, "only the header\r\n");
  ASSERT_TRUE(G().ImportCsv(path));
  for (int r = 0; r < G().Rows(); ++r) EXPECT_EQ(G().Text(2, r), "");
}

TEST_F(Page, AnExportedClearedEntryImportsAgain) {
  Open();
  const std::string path = Path("cleared.csv");
  WriteFile(path, "h\r\ntrue,7,192.168.1.10,100,D,200,10,4000,Hex,FFF0,16\r\n"
                  "false,1,10.0.0.1,0,D,0,1,0,D,0,1\r\n");
  ASSERT_TRUE(G().ImportCsv(path));  // the entries after the second cleared
  ASSERT_TRUE(G().ExportCsv(path));
  const std::string file = ReadFile(path);
  // A cleared entry still has 11 fields, all empty but the check box and the two types. The import
  // has to accept those empty fields, although a typed station or IP address must be valid.
  EXPECT_NE(file.find("\r\nfalse,,,,D,,,,D,,\r\n"), std::string::npos) << file;
  const auto exported = AllTexts();
  grid.boxes.clear();
  EXPECT_TRUE(G().ImportCsv(path));
  EXPECT_TRUE(grid.boxes.empty());
  EXPECT_EQ(AllTexts(), exported);
}

TEST_F(Page, AConditionOutsideTheListIsWrittenBackAsTheDeviceHasIt) {
  Bytes block = Block32();
  fw::PutBE16(block.data() + 6, 1);  // neither 0 nor 2
  Open(0x0209, 1, block);
  // The list knows codes 0 and 2 only; code 2 is index 1, and any other code leaves the list
  // without a selection.
  EXPECT_EQ(page.m_condition, -1);  // no selection
  // Another field is changed to make Apply write the block; with no selection, the condition word
  // must then be the device's own 1 and not a code derived from index -1.
  page.m_enable = false;
  page.OnEnableClicked();
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 6), 1);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 4), 0);
}

TEST_F(Page, CarriageReturnOnlyLineEndsReadAsLineEnds) {
  Open();
  const std::string path = Path("mac.csv");
  // Two carriage returns in a row are two line ends, the header's and a blank line's, whereas in
  // the other files a carriage return with its line feed counts as one.
  WriteFile(path, "h\r\rTRUE,3,10.0.0.3,1,d,2,3,4,HEX,ab,5\r");
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(G().Text(2, 0), "192.168.1.10");  // the blank line keeps entry 0
  EXPECT_EQ(G().Text(2, 2), "10.0.0.3");
  EXPECT_EQ(G().Text(7, 3), "ab");
  EXPECT_EQ(G().Text(2, 4), "");
}

// Answers the save and the open question with the same path, so the test chooses the file by
// setting path before it presses a button.
struct FakeFiles : fw::TableFileSite {
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override {
    return path;
  }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override {
    return path;
  }
  bool AskOverwrite(const std::string& text) override {
    asked.push_back(text);
    return overwrite;
  }
  void ShowFileError(const std::string& p, const std::string&) override { errors.push_back(p); }
  std::optional<std::string> path;
  bool overwrite = true;
  std::vector<std::string> asked, errors;
};

TEST_F(Page, ImportAndExportButtonsReport) {
  Open();
  FakeFiles files;
  page.SetFileSite(&files);
  files.path = Path("out.csv");
  G().DropListOpened(6, 2);  // no "X" type, which an import refuses
  G().DropListSelected(6, 2, "D");
  page.OnExport();
  page.OnImport();
  // The file exists by now, so this export asks first; the refusal must leave its content alone
  // and shows no box. The first export found no file, which is why only one question is recorded.
  files.overwrite = false;
  WriteFile(*files.path, "keep");
  page.OnExport();
  EXPECT_EQ(ReadFile(*files.path), "keep");
  EXPECT_EQ(files.asked, std::vector<std::string>{"File already exist, overwrite it?"});
  // The folder does not exist, so neither reading nor creating the file can succeed.
  files.path = Path("missing/none.csv");
  page.OnImport();
  page.OnExport();
  // An empty file is refused and the table stays as it was.
  files.path = Path("empty.csv");
  WriteFile(*files.path, "");
  const auto before = AllTexts();
  page.OnImport();
  EXPECT_EQ(AllTexts(), before);
  std::vector<int> ids;
  for (const auto& box : site.boxes) ids.push_back(box.id);
  // In order: export done 887, import done 885, import of the missing file 886, export into the
  // missing folder 888, import of the empty file 886. These boxes come from the page's site; the
  // messages of the cell checks go to the grid's own list.
  EXPECT_EQ(ids, (std::vector<int>{887, 885, 886, 888, 886}));
  EXPECT_EQ(files.errors.size(), 3u);
}

}  // namespace
