// The bit and word device monitors: cell checks and their other column,
// block 44 as written, the clipboard body, value texts, the lock rules, and
// the poll against a scripted Modbus link (timer ticks are calls).
#include <gtest/gtest.h>

#include <map>

#include "gateway_page_fixture.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "support/grid_checks.h"

namespace {

using fw::MonitorAddressGrid;
using gwtest::Bytes;

// Records each call as text, so a test can compare ids, intervals and order in one go. No time
// passes here: a test calls OnTimer itself for each tick.
struct FakeTimer : fw::PageTimer {
  std::vector<std::string> calls;
  void SetTimer(int id, int ms) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
  }
  void KillTimer(int id) override { calls.push_back("kill " + std::to_string(id)); }
};

// Block 44 as the gateway holds it: the bit list's tag 0x8064 at 4 and its
// entries (amount, station, first address big-endian) from 6, the word
// list's tag at 406 and entries from 408, and the kind digits at 808 (bits)
// and 908 (words).
Bytes Block44(const std::vector<fw::MonitorEntry>& bits, const std::vector<fw::MonitorEntry>& words) {
  // The size follows from 100 entries a list: 4 bytes each from 6 end at 406, where the second tag
  // stands, and 100 one-byte kinds from 908 end at 1008. Bytes 0 to 3, the change mask, stay zero.
  Bytes b(1008, 0);
  auto put = [&b](std::size_t tag, std::size_t list, std::size_t kinds,
                  const std::vector<fw::MonitorEntry>& entries) {
    b[tag] = 0x80;
    b[tag + 1] = 0x64;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::uint8_t* e = b.data() + list + 4 * i;
      // Amount and station take one byte each. The kind digit does not travel with the entry but
      // in a separate table under the same index, so both tables must be filled in step.
      e[0] = static_cast<std::uint8_t>(entries[i].amount);
      e[1] = static_cast<std::uint8_t>(entries[i].station);
      e[2] = static_cast<std::uint8_t>(entries[i].address >> 8);
      e[3] = static_cast<std::uint8_t>(entries[i].address & 0xFF);
      b[kinds + i] = static_cast<std::uint8_t>(entries[i].kindDigit);
    }
  };
  put(4, 6, 808, bits);
  put(406, 408, 908, words);
  return b;
}

struct DeviceMonitor : ::testing::Test, gwtest::GatewayPageFixture<gw::CMonitor1Dlg> {
  FakeTimer timer;
  // Opens the page on one gateway and hooks the fakes into both sub pages and their grids before
  // the record is loaded. The request log is cleared last, so that a test sees only the traffic it
  // causes itself.
  void OpenPage(std::uint16_t word, std::uint16_t firmware, Bytes block44) {
    Open(word, firmware, {{44, block44}});
    for (fw::DeviceMonitorPage* p : {static_cast<fw::DeviceMonitorPage*>(&Bit()),
                                     static_cast<fw::DeviceMonitorPage*>(&Word())}) {
      p->SetSite(&site);
      p->SetTimerSite(&timer);
    }
    Bit().AddressGrid().SetSite(&grid);
    Word().AddressGrid().SetSite(&grid);
    page.LoadFromRecord();
    h.link.sentRequests.clear();
  }
  gw::CBitDeviceDlg& Bit() { return page.BitPage(); }
  gw::CWordDeviceDlg& Word() { return page.WordPage(); }
  // Enters a text the way a user would and tells whether the grid took it. A refused text is
  // cancelled here, so the next call does not start on top of an open edit.
  bool Type(MonitorAddressGrid& g, int column, int row, const std::string& text) {
    g.GotoCell(column, row);
    EXPECT_TRUE(g.StartEdit(column, row));
    const bool done = g.FinishEdit(text);
    if (!done) g.CancelEdit();
    return done;
  }
};

TEST_F(DeviceMonitor, CellChecksAndTheOtherAddressColumn) {
  OpenPage(0, 0x0155, Block44({}, {}));
  struct Case {
    bool words;
    int column;
    std::string text;
    int message;  // 0: accepted
    int otherColumn;
    std::string other;
  };
  // The decimal column counts from 1 behind its kind digit: hex 1A is 26, so bits show 100001 + 26
  // = 100027 and words 400027. Backwards, 65536 gives FFFF. A decimal text may leave out the
  // prefix, but 40001 fits neither word range and 065537 lies one past the end.
  const Case cases[] = {
      {false, 1, "1a", 0, 2, "100027"},   {true, 1, "1A", 0, 2, "400027"},
      {false, 2, "65536", 0, 1, "FFFF"},  {false, 2, "100001", 0, 1, "0000"},
      {false, 2, "000001", 0, 1, "0000"}, {true, 2, "465536", 0, 1, "FFFF"},
      {true, 2, "40001", 877, 1, ""},     {false, 2, "200001", 876, 1, ""},
      {false, 2, "065537", 876, 1, ""},   {false, 0, "0", 983, 0, ""},
      {false, 0, "256", 983, 0, ""},      {false, 1, "12G", 984, 1, ""},
      {false, 3, "101", 875, 3, ""},      {false, 0, "", 0, 0, ""},
  };
  const std::map<int, std::string> texts = {
      {875, "Amount range in [1-100]"},
      {876, "MODBUS (Dec) range in [000001-065536] or [100001-165536]"},
      {877, "MODBUS (Dec) range in [300001-365536] or [400001-465536]"},
      {983, "Station range in [1-255]"},
      {984, "Address range in [0-FFFF]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MonitorAddressGrid& g = c.words ? static_cast<MonitorAddressGrid&>(Word().AddressGrid())
                                    : Bit().AddressGrid();
    // Row 5 serves every case, so it is emptied first; a value left by the case before could
    // otherwise pass for the converted one.
    for (int col = 0; col < 4; ++col) g.SetText(col, 5, "");
    grid.boxes.clear();
    const bool accepted = Type(g, c.column, 5, c.text);
    EXPECT_EQ(accepted, c.message == 0);
    // A refusal must show exactly one box with the id and text of that check. An accepted text is
    // followed up only where the case names another column to look at.
    if (c.message) {
      ASSERT_EQ(grid.boxes.size(), 1u);
      EXPECT_EQ(grid.boxes[0].id, c.message);
      EXPECT_EQ(grid.boxes[0].text, texts.at(c.message));
    } else if (c.otherColumn != c.column) {
      EXPECT_EQ(g.Text(c.otherColumn, 5), c.other);
    }
  }
}

// The limit holds for the whole list and not just for a cell: 60 + 41 = 101 is refused, 60 + 40 =
// 100 just fits. Typing 60 again over the old 60 must still give 100, not 160.
TEST_F(DeviceMonitor, AmountsAddUpToAtMostAHundred) {
  OpenPage(0, 0x0155, Block44({}, {}));
  auto& g = Bit().AddressGrid();
  EXPECT_TRUE(Type(g, 3, 0, "60"));
  EXPECT_FALSE(Type(g, 3, 1, "41"));
  EXPECT_TRUE(Type(g, 3, 1, "40"));
  EXPECT_TRUE(Type(g, 3, 0, "60"));  // its own old amount does not count
}

// Rows are packed on store: rows 1 and 3 become entries 0 and 1, and row 2 leaves no gap. Decimal
// 000005 is stored as address 4 with kind digit 0, while an address typed in hex gets kind digit
// 1.
TEST_F(DeviceMonitor, ApplyWritesThePackedListWithItsMaskAndStartsOverEthernet) {
  OpenPage(0, 0x0155, Block44({}, {}));
  auto& g = Bit().AddressGrid();
  for (auto [col, row, text] : std::vector<std::tuple<int, int, std::string>>{
           {0, 0, "1"}, {1, 0, "10"}, {3, 0, "3"},          // row 1
           {0, 1, "2"}, {1, 1, "20"},                       // no amount: skipped
           {0, 2, "7"}, {2, 2, "000005"}, {3, 2, "2"}}) {   // row 3, decimal only
    ASSERT_TRUE(Type(g, col, row, text));
  }
  EXPECT_EQ(Bit().ChangeMask(), 0x80000000u);
  EXPECT_TRUE(page.IsModified());
  // A result other than 0 lets the monitor requests succeed, so the start that follows the write
  // is not broken off.
  h.modbus.requestResult = 4;
  page.OnApply();
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);  // the word page has nothing to write
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), fw::kMonitorBlockSize);
  // Only the bit list's mask bit is set, although the block carries both lists and both tags.
  EXPECT_EQ(fw::GetBE32(b.data()), 0x80000000u);
  EXPECT_EQ(fw::GetBE16(&b[4]), 0x8064);
  EXPECT_EQ(fw::GetBE16(&b[406]), 0x8064);
  EXPECT_EQ(Bytes(b.begin() + 6, b.begin() + 14), (Bytes{3, 1, 0x00, 0x10, 2, 7, 0x00, 0x04}));
  // A zero amount follows the second packed entry, as nothing may stand behind the last one.
  EXPECT_EQ(b[14], 0);
  EXPECT_EQ(Bytes(b.begin() + 808, b.begin() + 810), (Bytes{1, 0}));
  EXPECT_TRUE(BoxIds().empty());
  EXPECT_TRUE(Bit().Running());
  EXPECT_EQ(Bit().StartCaption(), "Stop Monitor");
  // The bit monitor polls on timer 1652 every 500 ms; the word monitor has its own timer, 1702, at
  // 300 ms.
  EXPECT_EQ(timer.calls, (std::vector<std::string>{"set 1652 500"}));
  EXPECT_FALSE(Word().Running());
}

// Both lists share block 44, so a write of one must carry the other unchanged. The bit list
// shrinks from two entries to one, and the old second entry has to go out as four zero bytes or
// the device would keep it.
TEST_F(DeviceMonitor, AShorterListClearsItsOwnTailAndKeepsTheOtherList) {
  OpenPage(0, 0x0155, Block44({{2, 1, 0x10, 1}, {1, 2, 0x20, 0}}, {{1, 3, 0x20, 4}}));
  auto& g = Bit().AddressGrid();
  g.GotoCell(0, 1);
  // Delete works on the selected rows, so the selection is set in addition to the current cell.
  g.SetSelectedRows({1});
  ASSERT_TRUE(g.KeyDown(fw::kKeyDelete));  // the second entry emptied
  ASSERT_EQ(Bit().ChangeMask(), 0x80000000u);
  h.modbus.requestResult = 4;
  page.OnApply();
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& b = writes[0].second;
  EXPECT_EQ(Bytes(b.begin() + 6, b.begin() + 14), (Bytes{2, 1, 0x00, 0x10, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 808, b.begin() + 810), (Bytes{1, 0}));
  EXPECT_EQ(Bytes(b.begin() + 408, b.begin() + 412), (Bytes{1, 3, 0x00, 0x20}));
  EXPECT_EQ(b[908], 4);
}

// After OnQuerySiblings an Apply writes both lists although nothing was edited. Each goes in a
// write of its own with its own mask bit, bits first, and both writes carry the complete block.
TEST_F(DeviceMonitor, RefreshWritesBothListsInOrder) {
  OpenPage(0, 0x0155, Block44({{2, 1, 0x10, 1}}, {{1, 3, 0x20, 4}}));
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  page.OnApply();
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(fw::GetBE32(writes[0].second.data()), 0x80000000u);
  EXPECT_EQ(writes[0].second[6 + 1], 1);
  EXPECT_EQ(writes[0].second[408 + 1], 3);  // the other list as the device has it
  EXPECT_EQ(fw::GetBE32(writes[1].second.data()), 0x40000000u);
  EXPECT_EQ(writes[1].second[408 + 1], 3);
  EXPECT_EQ(writes[1].second[908], 4);
}

// Three separate locks are checked. The serial word decides whether the list may be edited, the
// link type whether the monitor may start, and the firmware whether values can be shown for a
// slave. A locked list still shows its entries, which the last line of the loop checks.
TEST_F(DeviceMonitor, LockRulesBySerialWordFirmwareAndLink) {
  const Bytes filled = Block44({{1, 1, 0, 1}}, {});
  struct Case {
    std::uint16_t word, firmware;
    int link;
    bool editable, startEnabled, valuesEnabled;
  };
  const Case cases[] = {
      {0x0000, 0x0155, fw::kLinkEthernet, true, true, true},
      {0x0000, 0x0155, fw::kLinkSerial, true, false, true},
      {0x0400, 0x0155, fw::kLinkEthernet, false, false, true},  // slave
      {0x2000, 0x0155, fw::kLinkEthernet, false, false, true},  // device server
      {0x0400, 0x0154, fw::kLinkEthernet, false, false, false},
      {0x2000, 0x0154, fw::kLinkEthernet, true, true, true},    // bit 13 unknown before 1.55
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + std::to_string(c.firmware));
    // Set before the page opens, because the states are read straight after the load.
    h.link.commType = c.link;
    OpenPage(c.word, c.firmware, filled);
    EXPECT_EQ(Bit().AddressGrid().Editable(), c.editable);
    EXPECT_EQ(Bit().IsControlEnabled(1653), c.startEnabled);
    EXPECT_EQ(Bit().ValueGrid().Enabled(), c.valuesEnabled);
    EXPECT_EQ(Bit().AddressGrid().Text(0, 0), "1");
  }
}

// The clipboard body is little-endian, unlike block 44: a 32-bit count, then 6 bytes an entry for
// amount, station, address (2) and kind (2). Two entries therefore make 4 + 12 = 16 bytes.
TEST_F(DeviceMonitor, PasteFillsFromTheFirstSelectedRowUntilTheRowsRunOut) {
  OpenPage(0, 0x0155, Block44({{3, 1, 0x10, 1}, {2, 9, 0xFFFF, 0}}, {}));
  auto& g = Bit().AddressGrid();
  g.SetSelectedRows({0, 1});
  Bytes body = g.CopySelected();
  ASSERT_EQ(body.size(), 4u + 12u);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 10), (Bytes{2, 0, 0, 0, 3, 1, 0x10, 0, 1, 0}));
  body = {5, 0, 0, 0};
  // Five entries pasted at row 98 of 100 fill rows 98 and 99 with stations 1 and 2; the other
  // three are dropped and the paste still succeeds. Address 1 with kind 1 shows as 100002.
  for (int i = 0; i < 5; ++i) body.insert(body.end(), {1, static_cast<std::uint8_t>(i + 1), 1, 0, 1, 0});
  g.SetSelectedRows({98});
  ASSERT_TRUE(g.Paste(body));
  EXPECT_EQ(g.Text(0, 98), "1");
  EXPECT_EQ(g.Text(1, 98), "0001");
  EXPECT_EQ(g.Text(2, 98), "100002");
  EXPECT_EQ(g.Text(0, 99), "2");
  EXPECT_EQ(Bit().ChangeMask(), 0x80000000u);
  // A body shorter than its count is refused whole.
  g.SetSelectedRows({10});
  // The count says two entries, which need 16 bytes, but only one follows, and not even that one
  // may land in row 10.
  EXPECT_FALSE(g.Paste(Bytes{2, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(g.Text(0, 10), "");
  // The largest count with nothing behind it. Six times this count does not fit in 32 bits, so a
  // size check done in that width would wrap.
  EXPECT_FALSE(g.Paste(Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Cut and Copy do not depend on the clipboard, Paste does. On a slave the table is locked and the
// menu is empty even when the clipboard holds the right format.
TEST_F(DeviceMonitor, RightClickMenuOffersPasteOnlyForItsOwnFormatAndNothingWhenLocked) {
  struct Case {
    std::uint16_t word;  // serial word: 0x0400 makes the gateway a serial slave
    bool clipboardHasFormat;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0, false, {"1900 Cut", "1901 Copy"}},
      {0, true, {"1900 Cut", "1901 Copy", "1902 Paste"}},
      {0x0400, true, {}},
  };
  for (const Case& c : cases) {
    // Packs word and flag into one number, so that a failure message tells the first two cases
    // apart.
    SCOPED_TRACE(c.word * 10 + c.clipboardHasFormat);
    OpenPage(c.word, 0x0155, Block44({}, {}));
    for (MonitorAddressGrid* g : {static_cast<MonitorAddressGrid*>(&Bit().AddressGrid()),
                                  static_cast<MonitorAddressGrid*>(&Word().AddressGrid())}) {
      std::vector<std::string> shown;
      for (const auto& item : g->ContextMenu(c.clipboardHasFormat)) {
        shown.push_back(std::to_string(item.id) + " " + item.text);
      }
      EXPECT_EQ(shown, c.items);
    }
  }
}

// Decimal is signed: 0xFFFF reads as -1 and 0x7FFF is the largest value. Binary always has 16
// digits in groups of four, and each format has its own leading letter.
TEST(MonitorWordText, Formats) {
  EXPECT_EQ(fw::WordText(0xFFFF, "Hex"), "HFFFF");
  EXPECT_EQ(fw::WordText(0xFFFF, "Dec"), "K-1");
  EXPECT_EQ(fw::WordText(0xFFFF, "Bin"), "B1111 1111 1111 1111");
  EXPECT_EQ(fw::WordText(0x1234, "Bin"), "B0001 0010 0011 0100");
  EXPECT_EQ(fw::WordText(0x7FFF, "Dec"), "K32767");
}

// The two entries spread over three rows: amount 2 from address 0x0100 gives rows 0 and 1, amount
// 1 at 0x0005 gives row 2. Their numbers are 400001 + 256 = 400257 and 300001 + 5 = 300006.
TEST_F(DeviceMonitor, WordPollShowsValuesAndValidityAndRereadsTheList) {
  OpenPage(0, 0x0155, Block44({}, {{2, 3, 0x0100, 4}, {1, 4, 0x0005, 3}}));
  h.modbus.requestResult = 4;
  // Values start at register 0x22FB (8955), one a point. The validity bits start at 0x235F (9055),
  // lowest bit first, so 0b101 makes row 1 show X although its register holds 0x0012.
  h.modbus.registers = {{0x22FB, 0xFFFF}, {0x22FC, 0x0012}, {0x22FD, 0x0034},
                        {0x235F, 0b101}};  // points 0 and 2 valid
  Word().OnStartStop(true);
  ASSERT_TRUE(Word().Running());
  EXPECT_EQ(timer.calls, (std::vector<std::string>{"set 1702 300"}));
  auto& v = Word().ValueGrid();
  v.SetText(4, 0, "Dec");
  // Forgets what the start itself requested, so the comparison below covers one tick only.
  h.modbus.requests.clear();
  Word().OnTimer();
  // Station 1 is block 11's u16 at offset 16 (the fixture's pattern there).
  const std::string station = std::to_string(fw::GetBE16(h.nodes().Current()->Block(11).data() + 16));
  // Validity is read before the values. One bit for each of 100 points takes 7 registers of 16
  // bits, and the values take 100 registers, whatever the list really uses.
  EXPECT_EQ(h.modbus.requests,
            (std::vector<std::string>{station + " 9055 7", station + " 8955 100"}));
  fwtest::ExpectCellTexts(v, {{0, 0, "3"}, {1, 0, "0100H"}, {2, 0, "400257"}, {3, 0, "K-1"},
                              {1, 1, "0101"}, {3, 1, "X"}, {3, 2, "H0034"}, {2, 2, "300006"},
                              {0, 3, ""}});
  EXPECT_EQ(v.Cell(0, 0).backColour, fw::MonitorValueGrid::kHighlight);
  EXPECT_EQ(v.Cell(0, 2).backColour, fw::MonitorValueGrid::kWhite);
  // Over Ethernet every poll reads block 44 again.
  ASSERT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_EQ(fw::RequestHeader::FromBytes(h.link.sentRequests[0].data()).BlockId(), 44);
  EXPECT_TRUE(BoxIds().empty());
}

// Two failures that must not be mixed up. Without a reply the point shows X and polling goes on
// without a box; when the request itself fails, the monitor stops, closes the socket, kills its
// timer, empties the value grid and shows a single box.
TEST_F(DeviceMonitor, SilentReplyShowsXAndAFailedRequestStopsOnce) {
  OpenPage(0, 0x0155, Block44({{3, 1, 0, 1}}, {}));
  h.modbus.requestResult = 4;
  h.modbus.readSelectResult = 0;  // nothing comes back
  Bit().OnStartStop(true);
  Bit().OnTimer();
  EXPECT_EQ(Bit().ValueGrid().Text(3, 0), "X");
  EXPECT_EQ(Bit().ValueGrid().Text(1, 0), "0000");
  EXPECT_TRUE(Bit().Running());
  EXPECT_TRUE(BoxIds().empty());
  h.modbus.requestResult = 0;
  h.modbus.calls.clear();
  Bit().OnTimer();
  Bit().OnTimer();  // stopped: no further request, no further box
  EXPECT_FALSE(Bit().Running());
  EXPECT_EQ(BoxIds(), (std::vector<int>{fw::IDS_COMM_ERROR}));
  EXPECT_EQ(h.modbus.calls, (std::vector<std::string>{"close socket"}));
  EXPECT_EQ(timer.calls.back(), "kill 1652");
  EXPECT_EQ(Bit().ValueGrid().Text(0, 0), "");
}

// Bit values are packed 16 to a register, lowest bit first: 0x0002 gives point 0 the value 0 and
// point 1 the value 1, and point 16 is bit 0 of the next register. The registers from 0x2108 mark
// all 17 points valid.
TEST_F(DeviceMonitor, BitValuesComeFromTheValueRegisters) {
  OpenPage(0, 0x0155, Block44({{17, 1, 0x20, 0}}, {}));
  h.modbus.requestResult = 4;
  h.modbus.registers = {{0x20FB, 0x0002}, {0x20FC, 0x0001}, {0x2108, 0xFFFF}, {0x2109, 0x0001}};
  Bit().OnStartStop(true);
  Bit().OnTimer();
  auto& v = Bit().ValueGrid();
  EXPECT_EQ(v.Text(3, 0), "0");
  EXPECT_EQ(v.Text(3, 1), "1");
  EXPECT_EQ(v.Text(3, 16), "1");
  // Address 0x20 is 32 and kind digit 0 adds no prefix, so point 16 is 32 + 16 + 1 = 49.
  EXPECT_EQ(v.Text(2, 16), "000049");
  EXPECT_EQ(v.Cell(3, 0).textColour, fw::kRgbRed);
}

// Each start below is ended in another way: by leaving the tab, by a finished edit, by a key in
// the open editor, and by a device that cannot be opened. The caption has to return to its start
// text as well.
TEST_F(DeviceMonitor, LeavingTheTabEditingOrAFailedStartStopsTheMonitor) {
  OpenPage(0, 0x0155, Block44({{3, 1, 0, 1}}, {}));
  h.modbus.requestResult = 4;
  Bit().OnStartStop(true);
  Bit().OnTabPageLeave();
  EXPECT_FALSE(Bit().Running());
  EXPECT_EQ(Bit().StartCaption(), "Start Monitor");
  Bit().OnStartStop(true);
  EXPECT_TRUE(Type(Bit().AddressGrid(), 0, 0, "9"));
  EXPECT_FALSE(Bit().Running());
  EXPECT_TRUE(page.IsModified());
  // A key typed in the open editor stops it before the edit ends.
  Bit().OnStartStop(true);
  ASSERT_TRUE(Bit().Running());
  ASSERT_TRUE(Bit().AddressGrid().StartEdit(3, 0));
  Bit().AddressGrid().EditorKey();
  EXPECT_FALSE(Bit().Running());
  Bit().AddressGrid().CancelEdit();
  // The last start fails at opening, so the monitor must not count as running, and the user gets a
  // message.
  h.modbus.openResult = -1;
  Bit().OnStartStop(true);
  EXPECT_FALSE(Bit().Running());
  EXPECT_EQ(h.ui.boxes.back().id, fw::IDS_CANNOT_OPEN_DEVICE);
}

}  // namespace
