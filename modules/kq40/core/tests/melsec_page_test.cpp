// The "MELSEC Protocol" page and its grid MyCug4 on a KQ-40 document core
// with a scripted device: loading, the enable rules, cell checks with their
// texts, change bits and writes, the M-to-M rule, and CSV files.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq40/core/melsec_page.h"
#include "modules/kq40/core/melsec_strings.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fwtest::Bytes;
using fwtest::ReadFile;
using fwtest::WriteFile;
using kq40::CDataExch2Dlg;
using kq40::MyCug4;

// Entry 0: station 7 at 192.168.1.10, read D200 into D100 (10), write M0 to
// M16 (16). Entry 1: an unknown read Varnex type byte 5. Entries 10-15 and
// their enable bits hold values the page never shows.
Bytes Block45(std::uint16_t condition = 2, std::uint16_t enable = 1) {
  // The zero fill matters: a type byte of 0 loads as "D", and an entry not set below starts
  // unticked.
  Bytes b(MyCug4::kBlockSize, 0);
  fw::PutBE16(b.data() + 4, enable);
  fw::PutBE16(b.data() + 6, 5002);  // listen port
  fw::PutBE16(b.data() + 8, 1);     // transport mode
  fw::PutBE16(b.data() + 10, condition);
  // Entry k's enable bit is bit 31 - k. The top bit ticks entry 0, and 0x003F0000 is bits 21 to
  // 16, entries 10 to 15.
  fw::PutBE32(b.data() + 12, 0x80000000u | 0x003F0000u);
  fw::PutBE32(b.data() + 16, 0xC0A8010A);
  fw::PutBE16(b.data() + 272, 7);
  // Each field is a table with one slot per entry, so a bare base offset is entry 0. Entry k of a
  // 16-bit field lies at base + 2 * k, and of the addresses at 16 + 4 * k.
  fw::PutBE16(b.data() + 144, 100);  // read local
  fw::PutBE16(b.data() + 80, 200);   // read remote
  fw::PutBE16(b.data() + 112, 10);
  b[352] = 1;  // write local M
  b[304] = 1;  // write remote M
  // The write row of entry 0: local address 0 here, then remote address 16 at 176 and quantity 16
  // at 208.
  fw::PutBE16(b.data() + 240, 0);
  fw::PutBE16(b.data() + 176, 16);
  fw::PutBE16(b.data() + 208, 16);
  // Type bytes 0 and 1 are D and M. A 5 is neither, so the page shows "X" and has to send the byte
  // back unchanged.
  b[336 + 1] = 5;
  // Nonzero values in the hidden entries make a write that blanks them fail the byte comparison in
  // the Apply test.
  for (int k = 10; k < 16; ++k) {
    fw::PutBE32(b.data() + 16 + 4 * k, 0x0A000000u + k);
    fw::PutBE16(b.data() + 208 + 2 * k, 3);
    b[320 + k] = 1;
  }
  return b;
}

Bytes Block0(std::uint16_t protocol) {
  Bytes b(64, 0);
  fw::PutBE32(b.data() + 36, 0x7F000002);
  fw::PutBE16(b.data() + 60, protocol);
  return b;
}

struct Melsec : ::testing::Test, fwtest::PageHarness<CDataExch2Dlg> {

  // Tests call this themselves instead of using SetUp, so that they can pick the block, firmware
  // and protocol first. It must return void because ASSERT_TRUE expands to a plain return.
  void Open(Bytes block45 = Block45(), std::uint16_t firmware = 0x0209,
            std::uint16_t protocol = 0) {
    // The device takes its version as hex digits, 0x0209 for 2.09, unlike the decimal 209 passed
    // to PagesFor.
    auto device = fwtest::Kq40Device(1, 0x7F000002, firmware);
    device.blocks[45] = std::move(block45);
    device.blocks[0] = Block0(protocol);
    ASSERT_TRUE(OpenPage(device));
  }
  MyCug4& G() { return page.Grid(); }
  std::vector<Bytes> Writes() const { return fwtest::WritePayloads(h.link, 45); }
  // False means the grid refused the text. The edit then stays open, so a test has to call
  // CancelEdit before it goes on.
  bool Type(int column, int row, const std::string& text) { return fwtest::TypeInCell(G(), column, row, text); }
  // The texts come row by row with kColumns + 1 to a row, so the cell at (column, row) is at row *
  // (kColumns + 1) + column.
  std::vector<std::string> AllTexts() { return fwtest::AllTexts(G()); }
};

TEST_F(Melsec, LoadsTheBlockIntoTheCells) {
  Open();
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.m_condition, 1);  // code 2
  EXPECT_EQ(G().Cell(0, 0).picture, MyCug4::kBmpChecked);
  EXPECT_EQ(G().Cell(0, 2).picture, MyCug4::kBmpUnchecked);
  // Entry k takes two grid rows, 2 * k for its read and 2 * k + 1 for its write. Station and IP
  // address stand in the read row for both.
  EXPECT_EQ(G().Text(1, 0), "7");
  EXPECT_EQ(G().Text(2, 0), "192.168.1.10");
  // Columns 3 to 8 are local type, local address, arrow, remote type, remote address and quantity.
  // The arrow cell has a picture and no text, hence the empty string.
  const std::vector<std::string> read = {"D", "100", "", "D", "200", "10"};
  const std::vector<std::string> write = {"M", "0", "", "M", "16", "16"};
  for (int c = 3; c <= 8; ++c) {
    EXPECT_EQ(G().Text(c, 0), read[c - 3]) << c;
    EXPECT_EQ(G().Text(c, 1), write[c - 3]) << c;
  }
  EXPECT_EQ(G().Cell(5, 0).picture, MyCug4::kBmpReadArrow);
  EXPECT_EQ(G().Cell(5, 1).picture, MyCug4::kBmpWriteArrow);
  EXPECT_EQ(G().Text(3, 2), "X");
  // Row 18 is the read row of entry 9, the last one shown. Side numbers count from one: 18 / 2 + 1
  // = 10.
  EXPECT_EQ(G().SideText(18), "10");
  EXPECT_EQ(G().Heading(3).text, "Varnex Device\n(D / M)");
  EXPECT_EQ(G().Heading(3).span, 2);
  // Loading fills the cells without setting change bits; otherwise an untouched page would write
  // on Apply.
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(Melsec, EnableConditionCodesAndAnUnknownOne) {
  // "Program Control" 0, "Always Enable" 2; code 1 selects nothing.
  for (auto [code, index] : {std::pair{0, 0}, {2, 1}, {1, -1}, {7, -1}}) {
    // A harness and page per code keep one case's loaded state out of the next. Codes 1 and 7 have
    // no list item and give index -1.
    fwtest::Harness hh;
    CDataExch2Dlg p;
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    device.blocks[45] = Block45(static_cast<std::uint16_t>(code));
    device.blocks[0] = Block0(0);
    hh.link.devices = {device};
    hh.FindAndChoose(0);
    ASSERT_TRUE(hh.doc->OpenNode(0));
    p.SetDocument(hh.doc.get());
    p.OnInitDialog();
    EXPECT_EQ(p.m_condition, index) << code;
  }
}

// The enable box needs firmware 2.09 and a protocol other than 1. The condition list and the grid
// also need the loaded flag set. The file buttons follow the grid, except that before 2.09 they
// stay usable while the rest is off. With the unknown protocol 9 even a cleared flag leaves
// everything usable.
TEST_F(Melsec, FirmwareProtocolAndTheBoxDecideWhatCanBeUsed) {
  struct Case {
    std::uint16_t firmware, protocol, enable;
    bool box, rest, files;
  } cases[] = {
      {0x0208, 0, 1, false, false, true},  // before 2.09 only the files
      {0x0209, 1, 1, false, false, false},  // Modbus TCP chosen
      {0x0209, 0, 1, true, true, true},
      {0x0209, 0, 0, true, false, false},
      {0x0209, 9, 0, true, true, true},  // unknown protocol: nothing changes
  };
  for (const Case& c : cases) {
    fwtest::Harness hh;
    CDataExch2Dlg p;
    auto device = fwtest::Kq40Device(1, 0x7F000002, c.firmware);
    device.blocks[45] = Block45(2, c.enable);
    device.blocks[0] = Block0(c.protocol);
    hh.link.devices = {device};
    hh.FindAndChoose(0);
    ASSERT_TRUE(hh.doc->OpenNode(0));
    p.SetDocument(hh.doc.get());
    p.OnInitDialog();
    // The version prints in decimal, so 0x0209 appears as 521 in a failure message.
    const auto tag = std::to_string(c.firmware) + "/" + std::to_string(c.protocol);
    EXPECT_EQ(p.IsControlEnabled(CDataExch2Dlg::IDC_ENABLE), c.box) << tag;
    EXPECT_EQ(p.IsControlEnabled(CDataExch2Dlg::IDC_CONDITION), c.rest) << tag;
    EXPECT_EQ(p.IsControlEnabled(CDataExch2Dlg::IDC_IMPORT), c.files) << tag;
    EXPECT_EQ(p.IsControlEnabled(CDataExch2Dlg::IDC_EXPORT), c.files) << tag;
    EXPECT_EQ(p.Grid().IsEnabled(), c.rest) << tag;
    EXPECT_EQ(p.Grid().Cell(1, 0).textColour, c.rest ? fw::kRgbBlack : fw::kRgbGreyText) << tag;
  }
}

// The cases sit on both sides of each limit. For local D, 11990 + 10 = 12000 passes and 11990 + 11
// = 12001 does not; for local M, 4086 + 10 = 4096 passes and 4087 + 10 does not. On the remote
// side 65526 + 10 passes, since the last device used is 65535, and 65527 is refused.
TEST_F(Melsec, CellChecksShowTheirTextAndKeepTheEditOpen) {
  Open();
  const std::string d12000 = "(Varnex Device D Reg. + Quantity) range in [0-12000]";
  const std::string m4096 = "(Varnex Device M Reg. + Quantity) range in [0-4096]";
  const std::string remote = "(Mitsubishi Device Reg. + Quantity) range in [0-65535]";
  struct Case {
    int column, row;
    const char* type;      // Varnex type of the row
    const char* quantity;  // column 8 of the row first
    const char* text;
    std::string message;  // empty: accepted
  } cases[] = {
      {4, 4, "D", "10", "11990", ""},
      {4, 4, "D", "11", "11990", d12000},
      {4, 4, "M", "10", "4086", ""},
      {4, 4, "M", "10", "4087", m4096},
      {7, 4, "D", "10", "65526", ""},
      {7, 4, "D", "10", "65527", remote},
      {1, 4, "D", "0", "255", ""},
      {1, 4, "D", "0", "256", "Station range in [0-255]"},
      {2, 4, "D", "0", "10.0.0.1", ""},
      {2, 4, "D", "0", "255.255.255.255", "IP Address format is [192.168.1.1]"},
      {2, 4, "D", "0", "1.2.3", "IP Address format is [192.168.1.1]"},
      {8, 4, "D", "0", "100", ""},
      {8, 4, "D", "0", "101", "Quantity range in [0-100]"},
  };
  for (const Case& c : cases) {
    // SetText stores a cell without checking it. Type and quantity have to be in place before the
    // address is typed, because the address check reads both from the row.
    G().SetText(3, c.row, c.type);
    G().SetText(4, c.row, "0");
    G().SetText(7, c.row, "0");
    G().SetText(8, c.row, c.quantity);
    // Kept to show that a refusal puts the old text back into the open editor and leaves the cell
    // as it was.
    const std::string before = G().Text(c.column, c.row);
    grid.boxes.clear();
    const bool ok = Type(c.column, c.row, c.text);
    const std::string tag = std::to_string(c.column) + " " + c.text;
    EXPECT_EQ(ok, c.message.empty()) << tag;
    if (c.message.empty()) {
      EXPECT_EQ(G().Text(c.column, c.row), c.text) << tag;
      continue;
    }
    ASSERT_EQ(grid.boxes.size(), 1u) << tag;
    EXPECT_EQ(grid.boxes[0].text, c.message) << tag;
    EXPECT_TRUE(G().Editing()) << tag;
    EXPECT_EQ(grid.editorText, before) << tag;
    G().CancelEdit();
    EXPECT_EQ(G().Text(c.column, c.row), before) << tag;
  }
  // A quantity is checked against the Varnex area first, then the remote one.
  G().SetText(4, 6, "11995");
  // With quantity 10 both areas overflow: 11995 + 10 = 12005 locally and 65530 + 10 = 65540
  // remotely. The message then shows which check ran first.
  G().SetText(7, 6, "65530");
  EXPECT_FALSE(Type(8, 6, "10"));
  EXPECT_EQ(grid.boxes.back().text, d12000);
  G().CancelEdit();
  // With the local address back at 0 that check passes, so the remote one gets its turn.
  G().SetText(4, 6, "0");
  EXPECT_FALSE(Type(8, 6, "10"));
  EXPECT_EQ(grid.boxes.back().text, remote);
}

TEST_F(Melsec, ClicksAndKeysReachTheEntry) {
  Open();
  // A click on row 3 is redirected to row 2, where entry 1 keeps the station used by both of its
  // rows.
  G().LeftClick(1, 3, true);  // the write row's station belongs to the entry
  EXPECT_EQ(G().CurrentRow(), 2);
  EXPECT_TRUE(G().Editing());
  EXPECT_EQ(G().EditRow(), 2);
  G().CancelEdit();
  G().LeftClick(3, 3, true);  // a type column: the entry is marked, no edit
  EXPECT_FALSE(G().Editing());
  // Row 3 belongs to entry 3 / 2 = 1, so a click in either of an entry's rows counts for the same
  // bit.
  EXPECT_EQ(page.Mask(0), MyCug4::EntryBit(1));
  G().GotoCell(0, 4);
  EXPECT_TRUE(G().KeyDown(fw::kKeySpace));
  EXPECT_TRUE(G().Cell(0, 4).checked);
  // Ticking entry 2 sets the bit of the shared enable mask, not entry 2's own bit. The ticks
  // travel in one 32-bit field apart from the entry's other values.
  EXPECT_EQ(page.Mask(0), MyCug4::EntryBit(1) | MyCug4::kEntryMaskBit);
  G().DropListSelected(6, 5, "M");
  EXPECT_EQ(G().Text(6, 5), "M");
  // The drop list on row 5 changes a value of entry 5 / 2 = 2, so now that entry's own bit joins
  // the mask.
  EXPECT_EQ(page.Mask(0), MyCug4::EntryBit(1) | MyCug4::EntryBit(2) | MyCug4::kEntryMaskBit);
}

TEST_F(Melsec, ApplyWritesOnlyWhatChangedAndKeepsWhatThePageDoesNotShow) {
  Open();
  // With no change bits set, Apply succeeds without sending anything.
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());  // nothing touched, nothing written

  G().LeftClick(4, 6, true);  // a click alone marks its entry
  // Cancelling the edit does not take back the bit that the click has set for entry 3.
  G().CancelEdit();
  EXPECT_TRUE(page.OnApply());
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& w = writes[0];
  ASSERT_EQ(w.size(), MyCug4::kBlockSize);
  const Bytes held = Block45();
  // The first four bytes of a write carry the change mask. Just entry 3 is marked, although the
  // payload is the full block.
  EXPECT_EQ(fw::GetBE32(w.data()), MyCug4::EntryBit(3));
  EXPECT_EQ(fw::GetBE32(w.data() + 12), 0x803F0000u);  // entries 10-15 enable bits kept
  EXPECT_EQ(fw::GetBE16(w.data() + 6), 5002);
  EXPECT_EQ(fw::GetBE16(w.data() + 8), 1);
  EXPECT_EQ(fw::GetBE16(w.data() + 10), 2);
  EXPECT_EQ(w[337], 5);  // the "X" type byte goes back as it came
  // Starts at 16 because the mask and header fields are checked above. From there on the hidden
  // entries and the unmarked ones are compared too.
  for (std::size_t at = 16; at < held.size(); ++at) {
    EXPECT_EQ(w[at], held[at]) << at;  // every entry as loaded
  }
  EXPECT_FALSE(page.IsModified());
}

TEST_F(Melsec, MDevicesOnlyTransferToMDevices) {
  Open();
  G().SetText(3, 0, "M");  // item 1, read row: M into D
  // SetText leaves no change bit, so the click is needed to give Apply something to write.
  G().LeftClick(4, 0, true);
  G().CancelEdit();
  EXPECT_FALSE(page.OnApply());
  ASSERT_EQ(grid.boxes.size(), 1u);
  // Items count from one: row 0 gives 0 / 2 + 1 = 1, and row 5 below gives 5 / 2 + 1 = 3.
  EXPECT_EQ(grid.boxes[0].text, "Item 1 : M device can only transfer to M device");
  G().SetText(3, 0, "D");
  // Entry 2 gets no change bit from this, yet Apply refuses it: the M rule covers unmarked entries
  // as well.
  G().SetText(6, 5, "M");  // item 3, write row: D into M
  EXPECT_FALSE(page.OnApply());
  EXPECT_EQ(grid.boxes.back().text, "Item 3 : M device can only transfer to M device");
  EXPECT_TRUE(Writes().empty());
  // A refused Apply keeps the change bits and the cells, so the user can correct the entry and
  // apply again.
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(G().Text(6, 5), "M");  // the cells stay
}

TEST_F(Melsec, ApplyRefusesAnAreaBeyondItsEndWithoutWriting) {
  Open();
  // Both sides are set to M so that the M-to-M rule is met and the range check is what refuses.
  G().SetText(3, 4, "M");
  G().SetText(6, 4, "M");
  G().SetText(4, 4, "4090");  // a D address that the type change made too large
  G().SetText(8, 4, "10");
  // Sets entry 2's change bit. The area then ends at 4090 + 10 = 4100, beyond 4096, and Apply has
  // to catch it because the address was not typed again.
  G().DropListSelected(3, 4, "M");
  EXPECT_FALSE(page.OnApply());
  EXPECT_EQ(grid.boxes.back().text, "(Varnex Device M Reg. + Quantity) range in [0-4096]");
  EXPECT_TRUE(Writes().empty());
}

TEST_F(Melsec, ClearingTheProtocolSendsOnlyItsBitAndKeepsEveryEntry) {
  Open();
  page.m_enable = false;
  // The handler has to follow the assignment: it sets the change bit and greys the grid from
  // m_enable.
  page.OnEnableClicked();
  EXPECT_FALSE(G().IsEnabled());
  EXPECT_EQ(G().Cell(0, 0).picture, MyCug4::kBmpCheckedGrey);
  EXPECT_EQ(G().Cell(5, 1).picture, MyCug4::kBmpWriteArrowGrey);
  G().LeftClick(0, 2, true);  // a greyed grid takes no changes
  EXPECT_FALSE(G().Cell(0, 2).checked);
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Neither an entry bit nor the enable mask bit may appear, since greying the grid is no change
  // to its entries.
  EXPECT_EQ(fw::GetBE32(writes[0].data()), CDataExch2Dlg::kEnableBit);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 4), 0);
  // The greyed boxes still say which entries are enabled.
  EXPECT_EQ(fw::GetBE32(writes[0].data() + 12), 0x803F0000u);
}

TEST_F(Melsec, ImportAndApplyWithTheProtocolOffKeepTheImportedEntries) {
  // The import goes straight to the grid, which accepts a file even while it is greyed and takes
  // no clicks.
  Open(Block45(), 0x0209, /*protocol=*/1);  // MODBUS TCP: the grid is greyed
  ASSERT_FALSE(G().IsEnabled());
  const std::string path = Path("two.csv");
  WriteFile(path, "header\r\ntrue,1,10.0.0.1,D,0,D,0,1,D,0,D,0,1\r\n"
                  "false,2,10.0.0.2,D,0,D,0,1,D,0,D,0,1\r\n");
  ASSERT_TRUE(G().ImportCsv(path));
  // Apply has to read the ticks correctly from a greyed grid. If grey boxes counted as unticked,
  // entry 0 would be lost from the mask.
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Entry 0 ticked by the file, entries 1-9 cleared, 10-15 as the device has them.
  EXPECT_EQ(fw::GetBE32(writes[0].data() + 12), 0x803F0000u);
}

TEST_F(Melsec, AConditionWithoutSelectionKeepsTheDeviceCode) {
  Open(Block45(1));
  EXPECT_EQ(page.m_condition, -1);
  // This sets the condition bit with no list item selected. Apply still needs a code for offset 10
  // and takes the device's own 1 instead of deriving one from -1.
  page.OnQuerySiblings();  // a refresh marks every field
  EXPECT_EQ(page.Mask(0), CDataExch2Dlg::kAllFields);
  EXPECT_TRUE(page.OnApply());
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 10), 1);
  // Drops the first write, so that the count below covers the second Apply alone.
  h.link.sentRequests.clear();
  page.m_condition = 1;
  page.OnConditionChanged();
  EXPECT_EQ(page.Mask(0), CDataExch2Dlg::kConditionBit);
  EXPECT_TRUE(page.OnApply());
  writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  // List index 1 is sent as code 2, the reverse of the mapping used when loading.
  EXPECT_EQ(fw::GetBE16(writes[0].data() + 10), 2);
}

TEST_F(Melsec, CsvRoundTripKeepsTheCellsAndMarksEveryEntry) {
  Open();
  const std::string path = Path("table.csv");
  ASSERT_TRUE(G().ExportCsv(path));
  const std::string file = ReadFile(path);
  EXPECT_EQ(file.substr(0, file.find("\r\n")),
            "Enable,Slave ID,IP Address,Varnex Device (D / M),Varnex Device (D / M Addr.) <=,"
            "Mitsubishi Device (D / M),Mitsubishi Device (D / M Addr.),Quantity,"
            "Varnex Device (D / M),Varnex Device (D / M Addr.) =>,Mitsubishi Device (D / M),"
            "Mitsubishi Device (D / M Addr.),Quantity");
  // The line ends on both sides make this match a whole line, not part of a longer one.
  EXPECT_NE(file.find("\r\ntrue,7,192.168.1.10,D,100,D,200,10,M,0,M,16,16\r\n"),
            std::string::npos);
  // One header line and ten entries; the hidden entries 10 to 15 are not exported.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 11);

  // Entry 1's "X" cannot go back in; a file without it can.
  std::string fixed = file;
  // The first ",X," is the read type of entry 1, the one cell whose text the import does not
  // accept.
  fixed.replace(fixed.find(",X,"), 3, ",D,");
  WriteFile(path, fixed);
  const auto before = AllTexts();
  // Changed after the snapshot, so the comparison shows that the import really restores the cell
  // from the file.
  G().SetText(1, 0, "99");
  ASSERT_TRUE(G().ImportCsv(path));
  auto expected = before;
  expected[2 * (MyCug4::kColumns + 1) + 3] = "D";  // row 2, column 3
  EXPECT_EQ(AllTexts(), expected);
  // Bits 29 to 19: the enable mask bit and ten entry bits. An import marks every shown entry,
  // whether or not its values differ.
  EXPECT_EQ(page.Mask(0), 0x3FF80000u);
  EXPECT_TRUE(page.IsModified());
}

TEST_F(Melsec, DamagedCsvChangesNothing) {
  Open();
  const std::string header = "h\r\n";
  const std::string good = "true,7,192.168.1.10,D,100,D,200,10,M,0,M,16,16\r\n";
  // The bad line is the third in the file, after the header and a good line, hence "No.3".
  // Addresses are first range-checked as hex: 10000 is 0x10000, one past FFFF. The lower-case
  // types pass, so the last case gets as far as the area check, where 4090 + 16 = 4106 exceeds
  // 4096.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"true,7,192.168.1.10,D,100,D,200,10,M,0,M,16", "No.3 File format error"},
      {"yes,7,192.168.1.10,D,100,D,200,10,M,0,M,16,16",
       "No.3 Enable value range in [True | False]"},
      {"TRUE,7,192.168.1,D,100,D,200,10,M,0,M,16,16", "No.3 IP Address format is [192.168.1.1]"},
      {"false,7,192.168.1.10,D,100,D,200,10,M,0,Hex,16,16", "No.3 Device type range in [D | M]"},
      {"false,7,192.168.1.10,D,100,D,10000,10,M,0,M,16,16", "No.3 Address range in [0000-FFFF]"},
      // Hex text passes the address range but is no decimal cell value.
      {"false,7,192.168.1.10,D,1A,D,200,10,M,0,M,16,16",
       "No.3 (Varnex Device D Reg. + Quantity) range in [0-12000]"},
      {"false,300,192.168.1.10,D,100,D,200,10,M,0,M,16,16", "No.3 Station range in [0-255]"},
      {"false,7,192.168.1.10,D,100,D,200,101,M,0,M,16,16", "No.3 Quantity range in [0-100]"},
      {"false,7,192.168.1.10,d,100,d,200,10,m,4090,m,16,16",
       "No.3 (Varnex Device M Reg. + Quantity) range in [0-4096]"},
  };
  const auto before = AllTexts();
  const std::string path = Path("bad.csv");
  for (const Case& c : cases) {
    WriteFile(path, header + good + c.line + "\r\n" + good);
    grid.boxes.clear();
    EXPECT_FALSE(G().ImportCsv(path)) << c.line;
    // One box per file: the import stops at the first error it finds.
    ASSERT_EQ(grid.boxes.size(), 1u) << c.line;
    EXPECT_EQ(grid.boxes[0].text, c.message);
    // The good line ahead of the bad one must leave no trace either, neither in the cells nor in
    // the change bits.
    EXPECT_EQ(AllTexts(), before) << c.line;
    EXPECT_EQ(page.Mask(0), 0u);
    EXPECT_FALSE(page.IsModified());
  }
  std::string error;
  EXPECT_FALSE(G().ImportCsv(Path("missing.csv"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(AllTexts(), before);
  // An empty file is no table: refused, nothing cleared.
  WriteFile(path, "");
  // Emptied so that a message found afterwards must come from this call.
  error.clear();
  EXPECT_FALSE(G().ImportCsv(path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(AllTexts(), before);
  EXPECT_FALSE(page.IsModified());
  // CR-only line ends are line ends.
  WriteFile(path, "h\rTrue,1,10.0.0.9,m,100,M,200,5,d,0,D,300,5\r");
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(G().Text(2, 0), "10.0.0.9");
  // The file has a single data line, so entry 1 is cleared.
  EXPECT_EQ(G().Text(2, 2), "");
}

TEST_F(Melsec, ImportFillsTheLinesGivenAndClearsTheRest) {
  Open();
  std::string file = "header\r\n";
  // A blank line uses up its entry's place without changing it, so the lines added next fill
  // entries 1 to 4.
  file += "\r\n";  // entry 0 stays
  for (int k = 1; k < 5; ++k) {
    file += "True,1,10.0.0." + std::to_string(k) + ",m,100,M,200,5,d,0,D,300,5\r\n";
  }
  const std::string path = Path("five.csv");
  WriteFile(path, file);
  ASSERT_TRUE(G().ImportCsv(path));
  EXPECT_EQ(G().Text(1, 0), "7");
  EXPECT_EQ(G().Text(3, 2), "M");
  EXPECT_EQ(G().Text(4, 2), "100");
  for (int k = 5; k < 10; ++k) {
    EXPECT_FALSE(G().Cell(0, 2 * k).checked);
    for (int column : {1, 2, 4, 7, 8}) EXPECT_EQ(G().Text(column, 2 * k), "") << k;
    // A cleared entry keeps its type cells, which have to hold D or M for the entry to be exported
    // and read back.
    EXPECT_EQ(G().Text(3, 2 * k), "D");  // types stay
  }
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& w = writes[0];
  // Entry 0 is marked too, although its line was blank and its cells did not change.
  EXPECT_EQ(fw::GetBE32(w.data()), 0x3FF80000u);
  // 0xF8000000 is bits 31 to 27, entries 0 to 4; 0x003F0000 is what the device held for the hidden
  // ones.
  EXPECT_EQ(fw::GetBE32(w.data() + 12), 0xF83F0000u);  // entries 0-4 ticked, 10-15 kept
  EXPECT_EQ(fw::GetBE16(w.data() + 144 + 2), 100);    // "100" is decimal 100
  // The unknown type byte 5 is replaced here, because the file gave entry 1 a real type, M.
  EXPECT_EQ(w[336 + 1], 1);
  EXPECT_EQ(fw::GetBE16(w.data() + 176 + 2), 300);
  // An empty IP cell is stored as address 0.
  EXPECT_EQ(fw::GetBE32(w.data() + 16 + 4 * 6), 0u);  // a cleared IP
}

TEST_F(Melsec, AnExportedClearedEntryImportsAgain) {
  Open();
  const std::string path = Path("cleared.csv");
  WriteFile(path, "header\r\ntrue,7,192.168.1.10,D,100,D,200,10,M,0,M,16,16\r\n"
                  "false,1,10.0.0.1,D,0,D,0,1,D,0,D,0,1\r\n");
  ASSERT_TRUE(G().ImportCsv(path));  // entries 2-9 cleared
  ASSERT_TRUE(G().ExportCsv(path));
  const std::string file = ReadFile(path);
  // A cleared entry exports with just its types filled in. The import has to accept the empty
  // station, IP, address and quantity fields, or the program could not read its own file.
  EXPECT_NE(file.find("\r\nfalse,,,D,,D,,,D,,D,,\r\n"), std::string::npos) << file;
  const auto exported = AllTexts();
  grid.boxes.clear();
  EXPECT_TRUE(G().ImportCsv(path));
  EXPECT_TRUE(grid.boxes.empty());
  EXPECT_EQ(AllTexts(), exported);
}

// The file questions answered by script.
struct Files : fw::TableFileSite {
  std::string path;
  bool overwrite = false;
  // Counts the overwrite questions, so a test can tell that the page asked before it touched the
  // file.
  int asked = 0;
  // Saving and opening answer with the same path, so an import reads back what the export wrote.
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override {
    return path;
  }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override {
    return path;
  }
  bool AskOverwrite(const std::string&) override {
    ++asked;
    return overwrite;
  }
  void ShowFileError(const std::string&, const std::string&) override {}
};

TEST_F(Melsec, ExportAsksBeforeReplacingAFile) {
  Open();
  Files files;
  files.path = Path("old.csv");
  page.SetFileSite(&files);
  WriteFile(files.path, "keep");
  page.OnExport();
  EXPECT_EQ(files.asked, 1);
  EXPECT_EQ(ReadFile(files.path), "keep");
  // Declining the overwrite is no failure: the page reports neither success nor an error.
  EXPECT_TRUE(site.boxes.empty());
  files.overwrite = true;
  page.OnExport();
  EXPECT_NE(ReadFile(files.path), "keep");
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].text, "File export successful");
  // The table holds an "X" type, which a file cannot bring back.
  page.OnImport();
  // The grid names the bad line in its own box, and the page then reports the outcome in another.
  // The two are collected separately, in grid.boxes and site.boxes.
  EXPECT_EQ(grid.boxes.back().text, "No.3 Device type range in [D | M]");
  EXPECT_EQ(site.boxes.back().text, "File import failed");
}

}  // namespace
