// KQ-10's Bit and Word Device tabs: block 0x08 as the module holds it, the
// cell checks with KQ-10's messages, "Virtual COM" greying the tabs, and a
// monitor tick that reads the module's registers from the station of block
// 0x22 and shows "X" for a point whose flag is clear.
#include <gtest/gtest.h>

#include "modules/kq10/core/gateway_page.h"
#include "support/fake_grid_site.h"
#include "support/fake_modbus_station.h"
#include "support/kq10_harness.h"

namespace {

using kq10test::Bytes;
using kq10test::FakeModbusStation;
using kq10test::Kq10;
using kq10test::ModbusRequest;
using kq10test::PageFixture;

// Keeps each running timer's id with its period in ms and drops it on KillTimer, so a test can
// compare the whole map.
struct FakeTimer : fw::PageTimer {
  std::map<int, int> running;
  void SetTimer(int id, int ms) override { running[id] = ms; }
  void KillTimer(int id) override { running.erase(id); }
};

struct Entry {
  int count, station;
  std::uint16_t address;
  int prefix;
};

// Block 0x08: bit tag 0x8010 at 4, entries from 6; word tag at 70, entries
// from 72; prefixes at 136 (bits) and 152 (words).
Bytes Mapping(const std::vector<Entry>& bits, const std::vector<Entry>& words) {
  // Sixteen entries of 4 bytes fill 6 to 69, which puts the word tag at 70; the two prefix lists
  // of 16 bytes end at 167. The bit entry {4, 2, 0x0010, 1} becomes 04 02 00 10 at bytes 6 to 9
  // and 01 at byte 136. Both tags are written even when a list is empty.
  Bytes b(168, 0);
  auto put = [&b](std::size_t tag, std::size_t prefixes, const std::vector<Entry>& entries) {
    b[tag] = 0x80;
    b[tag + 1] = 0x10;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      b[tag + 2 + 4 * i] = static_cast<std::uint8_t>(entries[i].count);
      b[tag + 3 + 4 * i] = static_cast<std::uint8_t>(entries[i].station);
      b[tag + 4 + 4 * i] = static_cast<std::uint8_t>(entries[i].address >> 8);
      b[tag + 5 + 4 * i] = static_cast<std::uint8_t>(entries[i].address & 0xFF);
      b[prefixes + i] = static_cast<std::uint8_t>(entries[i].prefix);
    }
  };
  put(4, 136, bits);
  put(70, 152, words);
  return b;
}

// Block 0x22 with only the station address (byte 5) and the mode (byte 15) filled in. The tests
// use mode 2 for working tabs and mode 1 for greyed ones.
Bytes Com(int station, int mode) {
  Bytes b(32, 0);
  b[5] = static_cast<std::uint8_t>(station);
  b[15] = static_cast<std::uint8_t>(mode);
  return b;
}

// The station is declared before the page fixture because f is built from it, and members are
// constructed in order of declaration.
struct Mapping_ : ::testing::Test {
  FakeModbusStation station;
  PageFixture<kq10::CGatewayDlg> f{station};
  fwtest::FakeGridSite grid;
  FakeTimer timer;

  // Opens a device holding the given mapping and prepares the COM setup and both device tabs. The
  // fake station gets the same address as block 0x22, so the two agree in each test.
  void Open(Bytes mapping, int mode = 2, int stationAddress = 3) {
    auto d = Kq10(1);
    d.blocks[0x08] = std::move(mapping);
    d.blocks[0x22] = Com(stationAddress, mode);
    station.station = stationAddress;
    ASSERT_TRUE(f.Open(d));
    f.page.ComSetup().SetSite(&f.site);
    f.page.ComSetup().OnInitDialog();
    for (fw::DeviceMonitorPage* p : {static_cast<fw::DeviceMonitorPage*>(&Bit()),
                                     static_cast<fw::DeviceMonitorPage*>(&Word())}) {
      p->SetSite(&f.site);
      p->SetTimerSite(&timer);
      p->OnInitDialog();
    }
    Bit().AddressGrid().SetSite(&grid);
    Word().AddressGrid().SetSite(&grid);
    // Drops the requests made while opening, so that a test counts only those it causes itself.
    f.h.link.sentRequests.clear();
  }
  kq10::CBitDeviceDlg& Bit() { return f.page.BitDevice(); }
  kq10::CWordDeviceDlg& Word() { return f.page.WordDevice(); }
  // Types into a cell as a user would and returns whether the text was taken. A refused edit is
  // cancelled, so the grid isn't left in the middle of it for the next call.
  bool Type(fw::MonitorAddressGrid& g, int column, int row, const std::string& text) {
    g.GotoCell(column, row);
    EXPECT_TRUE(g.StartEdit(column, row));
    const bool done = g.FinishEdit(text);
    if (!done) g.CancelEdit();
    return done;
  }
};

TEST_F(Mapping_, SixteenRowsWithKq10Headings) {
  Open(Mapping({{4, 2, 0x0010, 1}}, {{3, 2, 0x0100, 4}}));
  const fw::MonitorAddressGrid& a = Bit().AddressGrid();
  EXPECT_EQ(a.Rows(), 16);
  EXPECT_EQ(a.Heading(0).text, "Station Address");
  EXPECT_EQ(a.Heading(1).text, "MODBUS (Hex)");
  EXPECT_EQ(a.Heading(2).text, "MODBUS (Dec)");
  EXPECT_EQ(a.Heading(3).text, "Account");
  EXPECT_EQ(Bit().ValueGrid().Heading(3).text, "Bit Status");
  EXPECT_EQ(Word().ValueGrid().Heading(3).text, "Present Value");
  EXPECT_EQ(Word().ValueGrid().Heading(4).text, "Format");
  EXPECT_EQ(Bit().ValueGrid().Rows(), 100);
  EXPECT_EQ(a.Text(0, 0), "2");
  EXPECT_EQ(a.Text(1, 0), "0010");
  // The decimal form counts from 1 and carries the prefix: 0x0010 is 16, so prefix 1 gives 100000
  // + 16 + 1 = 100017. Likewise 0x0100 with prefix 4 gives 400257.
  EXPECT_EQ(a.Text(2, 0), "100017");
  EXPECT_EQ(a.Text(3, 0), "4");
  EXPECT_EQ(Word().AddressGrid().Text(2, 0), "400257");
  EXPECT_EQ(Bit().StartCaption(), "Start Monitor");
  EXPECT_TRUE(Bit().IsControlEnabled(2053));
}

TEST_F(Mapping_, CellChecksWithKq10Messages) {
  // Row 0 takes 60 of the 100 points, which leaves 40 for row 1: "40" is accepted and "41"
  // refused.
  Open(Mapping({{60, 1, 0, 1}}, {}));
  const struct {
    bool words;
    int column;
    const char* text;
    int message;
    const char* other;  // the other address column after it
  } cases[] = {
      {false, 0, "248", 909, nullptr},
      {false, 0, "247", 0, nullptr},
      {false, 1, "12G", 910, nullptr},
      {false, 1, "10", 0, "100017"},
      {true, 1, "10", 0, "400017"},
      {false, 2, "165536", 0, "FFFF"},
      {false, 2, "065536", 0, "FFFF"},
      {false, 2, "65536", 0, "FFFF"},
      {false, 2, "200001", 951, nullptr},
      {true, 2, "100001", 952, nullptr},
      {true, 2, "300001", 0, "0000"},
      {false, 3, "41", 950, nullptr},
      {false, 3, "40", 0, nullptr},
      {false, 3, "0", 950, nullptr},
  };
  // The cases all type into row 1 and run in order, so accepted texts stay for the later ones.
  // Message 0 stands for accepted text.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column));
    fw::MonitorAddressGrid& g = c.words ? static_cast<fw::MonitorAddressGrid&>(Word().AddressGrid())
                                        : static_cast<fw::MonitorAddressGrid&>(Bit().AddressGrid());
    grid.boxes.clear();
    const bool taken = Type(g, c.column, 1, c.text);
    EXPECT_EQ(taken, c.message == 0);
    if (c.message) {
      ASSERT_EQ(grid.boxes.size(), 1u);
      EXPECT_EQ(grid.boxes[0].id, c.message);
    }
    if (c.other) {
      // Typing in either address column must refresh the other: "165536" in the decimal one gives
      // 65536 - 1 = FFFF in the hex one.
      EXPECT_EQ(g.Text(c.column == 1 ? 2 : 1, 1), c.other);
    }
  }
  grid.boxes.clear();
  Type(Bit().AddressGrid(), 0, 2, "0");
  ASSERT_EQ(grid.boxes.size(), 1u);
  EXPECT_EQ(grid.boxes[0].text, "Station range in [1-247]");
  grid.boxes.clear();
  Type(Bit().AddressGrid(), 3, 2, "41");
  EXPECT_EQ(grid.boxes.at(0).text, "Account range in [1-100]");
  grid.boxes.clear();
  Type(Bit().AddressGrid(), 2, 2, "200001");
  EXPECT_EQ(grid.boxes.at(0).text, "MODBUS (Dec) range in [000001-065536] or [100001-165536]");
  grid.boxes.clear();
  Type(Word().AddressGrid(), 2, 2, "200001");
  EXPECT_EQ(grid.boxes.at(0).text, "MODBUS (Dec) range in [300001-365536] or [400001-465536]");
  grid.boxes.clear();
  Type(Bit().AddressGrid(), 1, 2, "XY");
  EXPECT_EQ(grid.boxes.at(0).text, "Address range in [0-FFFF]");
}

TEST_F(Mapping_, ApplyWritesItsOwnTableOnlyPackedAndStartsMonitoring) {
  Open(Mapping({}, {{5, 7, 0x0200, 3}}));
  fw::MonitorAddressGrid& g = Bit().AddressGrid();
  // Row 1 lacks an address and is not stored; row 2 moves up.
  Type(g, 0, 0, "2");
  // The hex column is typed here and the decimal one in row 2, so both ways of entering an address
  // reach the written block.
  Type(g, 1, 0, "10");
  Type(g, 3, 0, "4");
  Type(g, 0, 1, "5");
  Type(g, 3, 1, "1");
  Type(g, 0, 2, "9");
  Type(g, 2, 2, "000033");
  Type(g, 3, 2, "2");
  EXPECT_EQ(Bit().ChangeMask(), 0x80000000u);
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x08);
  // Row 2 lands in the second entry, with "000033" stored as 0x0020 and prefix 0. The word half
  // has its tag but no entries, although the module held one for station 7.
  Bytes expected = Mapping({{4, 2, 0x0010, 1}, {2, 9, 0x0020, 0}}, {});
  // Mapping leaves byte 0 at zero, while the written block must have 0x80 there.
  expected[0] = 0x80;
  EXPECT_EQ(writes[0].second, expected);
  EXPECT_TRUE(Bit().Running());
  EXPECT_EQ(Bit().StartCaption(), "Stop Monitor");
  EXPECT_EQ(timer.running, (std::map<int, int>{{2052, 500}}));
  // Leaving the page must stop the monitor that Apply started.
  f.page.OnKillActive();
  EXPECT_FALSE(Bit().Running());
}

TEST_F(Mapping_, VirtualComGreysBothTabs) {
  Open(Mapping({{4, 2, 0x0010, 1}}, {{3, 2, 0x0100, 4}}), 1);
  EXPECT_FALSE(Bit().IsControlEnabled(2053));
  EXPECT_FALSE(Word().IsControlEnabled(2103));
  EXPECT_FALSE(Bit().AddressGrid().Editable());
  EXPECT_FALSE(Word().ValueGrid().Enabled());
  EXPECT_FALSE(Bit().AddressGrid().StartEdit(0, 1));
  // Greying blocks editing but still shows the stored mapping.
  EXPECT_EQ(Bit().AddressGrid().Text(0, 0), "2");
}

TEST_F(Mapping_, ATickReadsTheModuleRegistersAndShowsXForAClearFlag) {
  // Station 5 differs from the mapped stations 2 and 9, so the log shows that the tick asks the
  // module itself.
  Open(Mapping({{3, 2, 0x0010, 1}, {2, 9, 0x0020, 0}}, {{2, 2, 0x0100, 4}}), 2, 5);
  station.Change([](FakeModbusStation& s) {
    s.registers[0x20D6] = 0x0007;  // points 0-2 valid
    s.registers[0x20C9] = 0x0002;  // point 1 set
    s.registers[0x232D] = 0x0001;  // word 0 valid
    s.registers[0x22C9] = 0xFFFE;
  });
  Bit().OnStartStop(true);
  ASSERT_TRUE(Bit().Running());
  station.ClearLog();
  Bit().OnTimer();
  // The flags are read first, then the values. Seven registers carry 112 bits, enough for the 100
  // rows.
  EXPECT_EQ(station.Log(), (std::vector<ModbusRequest>{{5, 3, 0x20D6, 7}, {5, 3, 0x20C9, 7}}));
  const fw::MonitorValueGrid& v = Bit().ValueGrid();
  // The first entry fills rows 0 to 2 and the second rows 3 and 4, so row 5 stays empty. Flags
  // 0x0007 cover only the first three points; the others show "X" and an address without the H.
  const char* rows[][4] = {{"2", "0010H", "100017", "0"}, {"2", "0011H", "100018", "1"},
                           {"2", "0012H", "100019", "0"}, {"9", "0020", "000033", "X"},
                           {"9", "0021", "000034", "X"}, {"", "", "", ""}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(v.Text(c, r), rows[r][c]) << r << "," << c;
  // The block was read again over Ethernet; the timer runs again after the tick.
  EXPECT_EQ(f.h.Requests(), std::vector<std::string>{"2:08"});
  EXPECT_EQ(timer.running, (std::map<int, int>{{2052, 500}}));
  Bit().OnStartStop(false);

  Word().OnStartStop(true);
  station.ClearLog();
  Word().OnTimer();
  // Words also take seven flag registers, but one value register for each of the 100 rows.
  EXPECT_EQ(station.Log(), (std::vector<ModbusRequest>{{5, 3, 0x232D, 7}, {5, 3, 0x22C9, 100}}));
  EXPECT_EQ(Word().ValueGrid().Text(3, 0), "HFFFE");
  EXPECT_EQ(Word().ValueGrid().Text(3, 1), "X");
  EXPECT_EQ(Word().ValueGrid().Text(1, 1), "0101");
  Word().OnStartStop(false);
}

TEST_F(Mapping_, ABrokenLinkStopsTheTickWithOneMessage) {
  Open(Mapping({{3, 2, 0x0010, 1}}, {}));
  Bit().OnStartStop(true);
  station.Change([](FakeModbusStation& s) { s.broken = true; });
  Bit().OnTimer();
  // A tick that comes after the monitor has stopped must not bring up a second message.
  Bit().OnTimer();
  EXPECT_FALSE(Bit().Running());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{825});
  EXPECT_TRUE(timer.running.empty());
}

TEST_F(Mapping_, CountsOverAHundredShowAHundredRows) {
  std::vector<Entry> bits;
  // Asks for 16 * 100 = 1600 points, with each entry starting where the one before it ends.
  for (int i = 0; i < 16; ++i) bits.push_back({100, 1, static_cast<std::uint16_t>(i * 100), 0});
  Open(Mapping(bits, {}));
  station.Change([](FakeModbusStation& s) {
    // Sets all 112 flags, so the last row, 99, counts as valid too.
    for (int r = 0; r < 7; ++r) s.registers[static_cast<std::uint16_t>(0x20D6 + r)] = 0xFFFF;
  });
  Bit().OnStartStop(true);
  Bit().OnTimer();
  // The first entry alone fills the grid, so row 99 shows address 99, which is 0x63.
  EXPECT_EQ(Bit().ValueGrid().Text(1, 99), "0063H");
  EXPECT_EQ(Bit().ValueGrid().Rows(), 100);
  Bit().OnStartStop(false);
}

}  // namespace
