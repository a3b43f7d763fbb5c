// KQ-10's I/O monitor: block 0x27 as the module holds it, where each device
// kind is read, and the page with its polling thread against a Modbus station
// that answers like the module: values and "X" shown, one message when the
// link breaks, the thread joined before the Modbus link closes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "modules/kq10/core/io_monitor_page.h"
#include "modules/kq10/core/monitor_list.h"
#include "support/fake_modbus_station.h"
#include "support/kq10_harness.h"

namespace {

using kq10test::Bytes;
using kq10test::FakeModbusStation;
using kq10test::Kq10;
using kq10test::ModbusRequest;
using kq10test::PageFixture;
using Grid = kq10::MyCug9;

// Records which timers run but does not fire them. The tests call OnTimer themselves, so a refresh
// happens at a known point on the test's own thread.
struct FakeTimer : fw::PageTimer {
  // Timer id to period in milliseconds.
  std::map<int, int> running;
  void SetTimer(int id, int ms) override { running[id] = ms; }
  void KillTimer(int id) override { running.erase(id); }
};

// Block 0x27: mask 0, then (kind, format, number) entries from offset 4.
Bytes List(std::vector<std::array<int, 3>> entries) {
  // The 144 bytes hold the mask, 32 entries of four bytes from 4 to 131, and twelve more bytes
  // that are not entries.
  Bytes b(144, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The kind, the format (0 Dec, 1 Hex), then the number high byte first: {0x81, 1, 100} becomes
    // 81 01 00 64.
    b[4 + 4 * i] = static_cast<std::uint8_t>(entries[i][0]);
    b[5 + 4 * i] = static_cast<std::uint8_t>(entries[i][1]);
    b[6 + 4 * i] = static_cast<std::uint8_t>(entries[i][2] >> 8);
    b[7 + 4 * i] = static_cast<std::uint8_t>(entries[i][2] & 0xFF);
  }
  return b;
}

// Block 0x22 with this station at offset 4 and COM2 mode at 14.
Bytes Com(int station, int mode = 2) {
  Bytes b(32, 0);
  // Station and mode are words held high byte first, so the values go in the low bytes at 5 and
  // 15. A station above 255 would not fit.
  b[5] = static_cast<std::uint8_t>(station);
  b[15] = static_cast<std::uint8_t>(mode);
  return b;
}

// Looks again every millisecond until the condition holds, and gives false once the limit has
// passed. The condition is tested before the clock, so one that already holds succeeds at once.
// The tests use this instead of fixed sleeps because the polling thread runs at its own pace.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  // The steady clock is not moved by changes of the system time, which could otherwise cut the
  // wait short or stretch it.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct MonitorFixture {
  FakeModbusStation station;
  PageFixture<kq10::CIOMonitorDlg> f{station};
  FakeTimer timer;
  // Filled by the polling thread and emptied by the test, so both sides take m_posted first.
  std::vector<std::function<void()>> posted;

  // Sets up a device with this list and station number, shortens the page's waits and opens the
  // page. Monitoring does not start here; a test does that itself.
  bool Open(Bytes list, int stationAddress = 5) {
    auto d = Kq10(1);
    d.blocks[0x27] = std::move(list);
    d.blocks[0x22] = Com(stationAddress);
    // The fake station must have the same address as block 0x22, since the page takes the address
    // for its requests from there.
    station.station = stationAddress;
    f.page.SetTimerSite(&timer);
    // A short pause and a short reply wait keep the tests quick, also when a silent device makes
    // the page wait out its time.
    f.page.pause = std::chrono::milliseconds(1);
    f.page.replyWaitMs = 50;
    // Keeps the call instead of running it, so a test decides when the UI thread would get to it.
    f.page.postToUi = [this](std::function<void()> call) {
      const std::lock_guard lock(m_posted);
      posted.push_back(std::move(call));
    };
    return f.Open(d);
  }
  // Runs what the thread posted, as the UI thread's queue would.
  int RunPosted() {
    std::vector<std::function<void()>> calls;
    {
      // The calls are moved out under the lock and run after it is released. A call that posts
      // again would otherwise lock the same mutex twice and hang.
      const std::lock_guard lock(m_posted);
      calls.swap(posted);
    }
    for (auto& call : calls) call();
    return static_cast<int>(calls.size());
  }
  // Waits until the thread has finished at least n polling cycles. While there is no snapshot the
  // condition counts as not met.
  bool WaitCycles(std::uint32_t n) {
    return WaitFor([&] {
      const auto s = f.page.Snapshot();
      return s && s->cycles >= n;
    });
  }
  std::mutex m_posted;
};

TEST(Kq10MonitorList, DecodesAndPacksTheEntries) {
  Bytes block = List({{0x01, 0, 5}, {0x04, 1, 3}, {0x81, 0, 100}});
  block[132] = 0xAB;  // not the page's: goes out as held
  const kq10::MonitorList list = kq10::DecodeMonitorList(block);
  EXPECT_EQ(list[0], (kq10::MonitorEntry{0x01, 0, 5}));
  EXPECT_EQ(list[1], (kq10::MonitorEntry{0x04, 1, 3}));
  EXPECT_EQ(list[2], (kq10::MonitorEntry{0x81, 0, 100}));
  EXPECT_TRUE(list[3].Empty());

  // The blank row in the middle is dropped, so the BR entry moves up from the third place to the
  // second, at offset 8.
  const std::vector<kq10::MonitorEntry> rows{{0x02, 0, 7}, {}, {0x82, 1, 63}};
  kq10::EncodeMonitorList(block, rows);
  // The block held three entries before and now has two. The third place must be zeroed, or the
  // old 0x81 entry would come back at the next decode.
  Bytes expected = List({{0x02, 0, 7}, {0x82, 1, 63}});
  expected[132] = 0xAB;
  EXPECT_EQ(block, expected);

  // A short block reads no further than it goes.
  const Bytes shortBlock{0, 0, 0, 0, 0x03, 0x00, 0x00, 0x02, 0x05};
  const auto fromShort = kq10::DecodeMonitorList(shortBlock);
  EXPECT_EQ(fromShort[0], (kq10::MonitorEntry{0x03, 0, 2}));
  EXPECT_TRUE(fromShort[1].Empty());
}

TEST(Kq10MonitorList, AddressesByKind) {
  // The address is the kind's base plus the number: 0x0400 + 5 is 0x0405 and 0x3000 + 100 is
  // 0x3064. Kinds 0x03 and 0x04 are read twice at the same address, once as a bit and once as a
  // value.
  const struct {
    std::uint8_t kind;
    std::uint16_t number;
    bool bit, value;
    std::uint16_t address;
  } cases[] = {
      {0x01, 5, true, false, 0x0405},   {0x02, 255, true, false, 0x05FF},
      {0x03, 15, true, true, 0x160F},   {0x04, 3, true, true, 0x1E03},
      {0x05, 1, true, false, 0x1901},   {0x81, 100, false, true, 0x3064},
      {0x82, 0, false, true, 0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto reads = kq10::MonitorReadsFor({c.kind, 0, c.number});
    ASSERT_TRUE(reads);
    EXPECT_EQ(reads->bitStatus, c.bit);
    EXPECT_EQ(reads->presentValue, c.value);
    EXPECT_EQ(reads->address, c.address);
  }
  // Values next to the known ranges 0x01 to 0x05 and 0x81 to 0x82. They give no address at all, so
  // there is nothing to poll.
  for (std::uint8_t unknown : {0x00, 0x06, 0x80, 0x83, 0xFF}) {
    EXPECT_FALSE(kq10::MonitorReadsFor({unknown, 0, 1})) << int(unknown);
  }
}

TEST(Kq10MonitorGrid, ChoicesAndStoredRows) {
  Grid grid;
  EXPECT_EQ(grid.Heading(0).text, "Device");
  EXPECT_EQ(grid.Heading(1).text, "Number");
  EXPECT_EQ(grid.Heading(2).text, "Bit Status");
  EXPECT_EQ(grid.Heading(3).text, "Present Value");
  EXPECT_EQ(grid.Heading(4).text, "Format");
  EXPECT_EQ(grid.Cell(0, 0).options,
            (std::vector<std::string>{"", "RX", "RY", "T", "C", "R", "RCR", "BR"}));
  // Choosing a device fills in number 0 and, here, the format Dec, so the row is complete at once.
  grid.DropListSelected(0, 2, "RCR");
  EXPECT_EQ(grid.Text(1, 2), "0");
  EXPECT_EQ(grid.Text(4, 2), "Dec");
  EXPECT_EQ(grid.Cell(1, 2).options.size(), 400u);
  EXPECT_EQ(grid.Cell(1, 2).options.back(), "399");
  EXPECT_EQ(grid.Cell(4, 2).options, (std::vector<std::string>{"Dec", "Hex"}));
  grid.DropListSelected(1, 2, "100");
  grid.DropListSelected(4, 2, "Hex");
  grid.DropListSelected(0, 5, "RX");
  // RX is just a bit, so there is no format to choose.
  EXPECT_TRUE(grid.Cell(4, 5).options.empty());
  EXPECT_EQ(grid.Cell(1, 5).options.back(), "255");
  grid.DropListSelected(1, 5, "5");
  EXPECT_FALSE(grid.HasEntries());  // row 0 is blank
  // Blank rows are left out: rows 2 and 5 become entries 0 and 1, in the order of the grid.
  EXPECT_EQ(grid.StoreEntries(),
            (std::vector<kq10::MonitorEntry>{{0x81, 1, 100}, {0x01, 0, 5}}));
  // Clearing the device also clears the number and format, which mean nothing without it.
  grid.DropListSelected(0, 5, "");
  EXPECT_EQ(grid.Text(1, 5), "");
  EXPECT_EQ(grid.Text(4, 5), "");
}

TEST(Kq10MonitorGrid, ValuesAsTheFormatAsks) {
  Grid grid;
  kq10::MonitorList list{};
  list[0] = {0x03, 0, 1};   // T1, Dec
  list[1] = {0x03, 1, 1};   // T1, Hex
  list[2] = {0x01, 0, 9};   // RX9
  list[3] = {0x82, 0, 4};   // BR4
  list[4] = {0x04, 0, 2};   // C2, silent
  list[5] = {0x07, 0, 2};   // a kind outside the table
  std::array<kq10::MonitorResult, kq10::kMonitorRows> results{};
  // The fields are the bit, the value and an error, where 0 means the device answered.
  results[0] = {1, 0xFFFE, 0};
  results[1] = {0, 0xFFFE, 0};
  results[2] = {1, 0, 0};
  results[3] = {0, 0x0010, 0};
  // The error wins: the bit 1 and the value 7 must not show, and both columns give X.
  results[4] = {1, 7, 2};
  grid.LoadFromRecord(list);
  grid.RefreshValues(list, results);
  // The same 0xFFFE shows as K-2 in decimal, which is signed, and as HFFFE in hex. RX has no value
  // column and BR no bit column, so those cells stay blank whatever the result holds. The unknown
  // kind shows "?" and no values.
  const std::vector<std::array<std::string, 5>> shown{
      {"T", "1", "1", "K-2", "Dec"}, {"T", "1", "0", "HFFFE", "Hex"}, {"RX", "9", "1", "", "Dec"},
      {"BR", "4", "", "K16", "Dec"}, {"C", "2", "X", "X", "Dec"},      {"?", "2", "", "", "Dec"},
      {"", "", "", "", ""}};
  for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.Text(c, r), shown[r][c]) << "row " << r << " col " << c;
  }
  EXPECT_EQ(grid.Cell(2, 0).textColour, (fw::Rgb{255, 0, 0}));
  EXPECT_EQ(grid.Cell(3, 0).backColour, (fw::Rgb{255, 255, 0}));
  // A row of unknown kind keeps its code when stored again.
  EXPECT_EQ(grid.StoreEntries()[5], (kq10::MonitorEntry{0x07, 0, 2}));
}

TEST(Kq10IoMonitor, StartDisabledWhileRowZeroIsBlank) {
  // The second row names a device, but Start goes by row 0.
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0, 0, 0}, {0x01, 0, 5}})));
  EXPECT_FALSE(m.f.page.IsControlEnabled(kq10::CIOMonitorDlg::IDC_START));
  MonitorFixture n;
  ASSERT_TRUE(n.Open(List({{0x01, 0, 5}})));
  EXPECT_TRUE(n.f.page.IsControlEnabled(kq10::CIOMonitorDlg::IDC_START));
}

TEST(Kq10IoMonitor, PollsEachKindAtItsAddressAndShowsTheValues) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x01, 0, 5}, {0x04, 0, 3}, {0x81, 1, 100}, {0x82, 0, 0}, {0x02, 0, 1}}), 7));
  m.station.Change([](FakeModbusStation& s) {
    s.inputs[0x0405] = true;
    // C3 has a bit and a value at the same address, one among the inputs and one among the
    // registers.
    s.inputs[0x1E03] = true;
    s.registers[0x1E03] = 12;
    s.registers[0x3064] = 0xBEEF;
    s.registers[0x0000] = 0xFFFF;
    s.silent.insert(0x0501);  // RY1 does not answer
  });
  m.f.page.StartStopMonitor(true);
  EXPECT_TRUE(m.f.page.Monitoring());
  EXPECT_EQ(m.f.page.StartCaption(), "Stop Monitor");
  EXPECT_EQ(m.timer.running, (std::map<int, int>{{2003, 300}}));
  // A finished cycle has dealt with all five rows, so the results, the silent one's included, are
  // there for OnTimer to copy into the grid.
  ASSERT_TRUE(m.WaitCycles(2));
  m.f.page.OnTimer();
  const Grid& g = m.f.page.Grid();
  EXPECT_EQ(g.Text(2, 0), "1");
  EXPECT_EQ(g.Text(2, 1), "1");
  EXPECT_EQ(g.Text(3, 1), "K12");
  EXPECT_EQ(g.Text(3, 2), "HBEEF");
  EXPECT_EQ(g.Text(3, 3), "K-1");
  EXPECT_EQ(g.Text(2, 4), "X");
  m.f.page.StartStopMonitor(false);
  // Taken after the stop, when the thread has been joined and no longer adds requests.
  const auto log = m.station.Log();
  ASSERT_GE(log.size(), 6u);
  // Five rows make six requests, because C3 needs two. Bits are read with function 2 and values
  // with function 3, in the order of the list.
  const std::vector<ModbusRequest> cycle(log.begin(), log.begin() + 6);
  EXPECT_EQ(cycle, (std::vector<ModbusRequest>{{7, 2, 0x0405, 1},
                                               {7, 2, 0x1E03, 1},
                                               {7, 3, 0x1E03, 1},
                                               {7, 3, 0x3064, 1},
                                               {7, 3, 0x0000, 1},
                                               {7, 2, 0x0501, 1}}));
  // The list follows the module: block 0x27 is read again each cycle.
  const auto requests = m.f.h.Requests();
  EXPECT_NE(std::count(requests.begin(), requests.end(), "2:27"), 0);
  EXPECT_FALSE(m.f.page.Monitoring());
  // Stopping clears the values, so old readings do not pass for current ones.
  EXPECT_EQ(g.Text(2, 0), "");
  EXPECT_EQ(m.station.Closes(), 1);
  // A request after the close would mean the thread was still running when the link went away.
  EXPECT_EQ(m.station.UsedWhileClosed(), 0);
  EXPECT_TRUE(m.timer.running.empty());
}

TEST(Kq10IoMonitor, ASilentDeviceShowsXUntilItAnswersAgain) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x03, 0, 2}, {0x01, 0, 0}})));
  m.station.Change([](FakeModbusStation& s) {
    // The register has a value, so the X below comes from the silence and not from missing data.
    s.registers[0x1602] = 5;
    s.silent.insert(0x1602);
  });
  m.f.page.StartStopMonitor(true);
  ASSERT_TRUE(m.WaitCycles(2));
  m.f.page.OnTimer();
  EXPECT_EQ(m.f.page.Grid().Text(2, 0), "X");
  EXPECT_EQ(m.f.page.Grid().Text(3, 0), "X");
  // The device after the silent one is still polled in the same cycle.
  EXPECT_EQ(m.f.page.Grid().Text(2, 1), "0");
  m.station.Change([](FakeModbusStation& s) { s.silent.clear(); });
  // The cycle under way may have asked the device before it answered again. Two cycles more make
  // sure that a whole one ran after the change.
  const auto seen = m.f.page.Snapshot()->cycles;
  ASSERT_TRUE(m.WaitCycles(seen + 2));
  m.f.page.OnTimer();
  EXPECT_EQ(m.f.page.Grid().Text(3, 0), "K5");
  m.f.page.StartStopMonitor(false);
}

TEST(Kq10IoMonitor, ABrokenLinkStopsWithOneMessage) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x01, 0, 1}, {0x02, 0, 2}})));
  m.f.page.StartStopMonitor(true);
  ASSERT_TRUE(m.WaitCycles(1));
  // Unlike a silent device, which shows X while polling goes on, a broken link ends the
  // monitoring.
  m.station.Change([](FakeModbusStation& s) { s.broken = true; });
  // The thread posts its failure to the UI. The queue is looked at under the lock because the
  // thread may be adding to it.
  ASSERT_TRUE(WaitFor([&] {
    const std::lock_guard lock(m.m_posted);
    return !m.posted.empty();
  }));
  // The timer may see the failure before the posted call runs: one message.
  m.f.page.OnTimer();
  m.RunPosted();
  m.f.page.OnTimer();
  EXPECT_EQ(m.f.BoxIds(), std::vector<int>{825});
  EXPECT_EQ(m.f.site.boxes[0].text, "Communication error");
  EXPECT_FALSE(m.f.page.Monitoring());
  EXPECT_EQ(m.f.page.StartCaption(), "Start Monitor");
  EXPECT_EQ(m.f.page.Grid().Text(2, 0), "");
  EXPECT_EQ(m.station.Closes(), 1);
  EXPECT_FALSE(m.f.page.Snapshot());
}

TEST(Kq10IoMonitor, NeverTwoThreadsAndAnUnknownKindIsNotPolled) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x09, 0, 1}, {0x01, 0, 4}})));
  m.f.page.StartStopMonitor(true);
  // A second start while monitoring must not open the link again or start another thread.
  m.f.page.StartStopMonitor(true);
  EXPECT_EQ(m.station.Opens(), 1);
  ASSERT_TRUE(m.WaitCycles(2));
  m.f.page.OnTimer();
  EXPECT_EQ(m.f.page.Grid().Text(0, 0), "?");
  EXPECT_EQ(m.f.page.Grid().Text(2, 0), "");
  m.f.page.StartStopMonitor(false);
  // The requests are all for RX4, 0x0400 + 4, so the row of unknown kind sent none.
  for (const ModbusRequest& r : m.station.Log()) EXPECT_EQ(r.address, 0x0404);
}

TEST(Kq10IoMonitor, ListEditsStopButTheFormatListDoesNot) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x03, 0, 1}})));
  m.f.page.StartStopMonitor(true);
  // Column 4 is the format. Opening its list marks the page as changed but does not touch what is
  // polled.
  m.f.page.Grid().DropListOpened(4, 0);
  EXPECT_TRUE(m.f.page.Monitoring());
  EXPECT_EQ(m.f.page.ChangeMask(), 0x80000000u);
  m.f.page.Grid().DropListOpened(1, 0);
  EXPECT_FALSE(m.f.page.Monitoring());
  EXPECT_EQ(m.station.Closes(), 1);
}

TEST(Kq10IoMonitor, ApplyWritesTheRowsWithoutGapsAndStarts) {
  MonitorFixture m;
  Bytes held = List({});
  // Gives the twelve bytes behind the entries recognisable values, so that losing them would show.
  for (std::size_t i = 132; i < held.size(); ++i) held[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(m.Open(held));
  Grid& g = m.f.page.Grid();
  // The devices go into rows 3 and 7 with blanks around them. The block gets them as entries 0 and
  // 1, and after the reload C stands in row 0.
  g.DropListOpened(0, 3);
  g.DropListSelected(0, 3, "C");
  g.DropListSelected(1, 3, "3");
  g.DropListSelected(4, 3, "Hex");
  g.DropListSelected(0, 7, "RX");
  g.DropListSelected(1, 7, "5");
  EXPECT_TRUE(m.f.page.OnApply());
  // The device took it; row 0 now names a device and monitoring starts.
  EXPECT_TRUE(m.f.page.Monitoring());
  EXPECT_EQ(m.f.page.Grid().Text(0, 0), "C");
  // The sheet's next Apply stops it first.
  m.f.page.OnSheetApplying();
  EXPECT_FALSE(m.f.page.Monitoring());
  const auto writes = m.f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x27);
  Bytes expected = List({{0x04, 1, 3}, {0x01, 0, 5}});
  // The changed page sets the mask's top bit, which goes out as the first byte.
  expected[0] = 0x80;
  // Bytes 132-143 go out as the module holds them.
  std::copy(held.begin() + 132, held.end(), expected.begin() + 132);
  EXPECT_EQ(writes[0].second, expected);
}

TEST(Kq10IoMonitor, StopJoinsBeforeClosingOnASlowLink) {
  MonitorFixture m;
  ASSERT_TRUE(m.Open(List({{0x03, 0, 1}, {0x04, 0, 2}, {0x01, 0, 3}, {0x81, 0, 4}})));
  // The delay makes it likely that a stop arrives while a request is under way.
  m.station.delay = std::chrono::microseconds(300);
  for (int i = 0; i < 60; ++i) {
    m.f.page.StartStopMonitor(true);
    ASSERT_TRUE(m.f.page.Monitoring());
    // Every third round waits between 0 and 1200 microseconds, for example 600 in round 3, so the
    // stops fall at different points of a cycle.
    if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 7)));
    // Often runs before the first cycle has ended, so the refresh has to cope with having no
    // results yet.
    m.f.page.OnTimer();
    // Odd rounds stop by leaving the page and even ones by the button. Both must join the thread
    // before the close.
    if (i % 2) {
      m.f.page.OnKillActive();
    } else {
      m.f.page.StartStopMonitor(false);
    }
  }
  EXPECT_EQ(m.station.Opens(), 60);
  EXPECT_EQ(m.station.Closes(), 60);
  EXPECT_EQ(m.station.UsedWhileClosed(), 0);
  // A stop in the middle of a request must not be reported as a communication error.
  EXPECT_TRUE(m.f.site.boxes.empty());
}

}  // namespace
