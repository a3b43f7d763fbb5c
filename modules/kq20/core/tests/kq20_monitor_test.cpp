// KQ-20's Monitor page on a scripted card and drive: ranges built from the
// selection, the address grid's checks, Apply's block 8, the values of each
// tick in the row's digit form, and the stops on failures.
#include <gtest/gtest.h>

#include "modules/framework/core/pages/property_sheet_model.h"
#include "modules/kq20/core/monitor_page.h"
#include "modules/kq20/core/parameter_list_page.h"
#include "support/fake_grid_site.h"
#include "support/kq20_harness.h"
#include "support/scripted_drive.h"

namespace {

using kq20test::Record;

// Each call is stored as one string with its numbers, in the order made, so a test can compare the
// whole sequence. A timer of id 1352 at 300 is stored as "set 1352 300".
struct FakeTimer : fw::PageTimer {
  std::vector<std::string> calls;
  void SetTimer(int id, int ms) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
  }
  void KillTimer(int id) override { calls.push_back("kill " + std::to_string(id)); }
};

// The page is declared last and so destroyed first. The sites, timer, drive and harness it is
// given pointers to outlive it; keep that order when adding members.
struct MonitorFixture {
  kq20test::Harness h;
  kq20test::ScriptedDrive drive;
  kq20test::AnsweringSite site;
  fwtest::FakeGridSite gridSite;
  FakeTimer timer;
  kq20::CMonitorDlg page;

  // opened: the page's window made (else the harness alone, for pages of a sheet).
  explicit MonitorFixture(std::uint16_t commParam = 0, bool opened = true) {
    auto card = kq20test::Kq20(7);
    // Station 5 comes back as the low byte of each used range in block 8, which is why the written
    // words below end in 05.
    fw::PutBE16(&card.blocks[0x0B][16], 5);  // StationAddr
    fw::PutBE16(&card.blocks[0x0B][12], commParam);
    // Everything after the first word of block 8 is cleared, so the address grid opens with empty
    // rows and a test sees just the ranges it made.
    std::fill(card.blocks[0x08].begin() + 4, card.blocks[0x08].end(), 0);
    h.link.devices = {card};
    h.doc->SearchModules();
    EXPECT_TRUE(h.doc->OpenNode(0));
    h.modbus.peer = &drive;
    // Group 1 of the drive: 0x0100-0x0109 listed; 0x0105 two decimals and signed.
    drive.registers[0x2111] = 2;
    for (int g = 0; g < 2; ++g)
      for (int p = 0; p < 10; ++p)
        drive.records[g].push_back(Record(0, 0, 0, g == 1 && p == 5 ? 0x0280 : 0, 0, "P", ""));
    // Fills the document's parameter table from the records above. The page needs that table to
    // tell listed addresses from others and to find their decimals and sign.
    kq20::DriveAccess(*h.doc, "").ReadDriveGroups();
    // Boxes and requests from the setting up are dropped, here and at the end, so the tests count
    // only what their own steps cause.
    h.ui.boxes.clear();
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.SetTimerSite(&timer);
    page.AddressGrid().SetSite(&gridSite);
    if (opened) page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  kq20::MonitorSelection& Selection() { return h.doc->MonitorSelection; }
  void Select(std::initializer_list<std::uint16_t> addresses) {
    Selection() = {};
    int i = 0;
    for (std::uint16_t a : addresses) Selection()[i++] = {1, 5, a, 4, 0};
  }
  std::vector<std::string> Row(int r) {
    const auto& g = page.AddressGrid();
    return {g.Text(0, r), g.Text(1, r), g.Text(2, r)};
  }
  // The page's boxes come first and the grid's after them, whatever order they were shown in. A
  // test that mixes both sources can't read the sequence of events from this list.
  std::vector<int> Boxes() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    for (const auto& b : gridSite.boxes) ids.push_back(b.id);
    return ids;
  }
  // False means either that the editor did not open, as on a locked grid, or that the text was
  // refused. After a refusal the caller still has to cancel the edit.
  bool Edit(int column, int row, const std::string& text) {
    auto& g = page.AddressGrid();
    g.GotoCell(column, row);
    if (!g.StartEdit(column, row)) return false;
    return g.FinishEdit(text);
  }
};

using Rows = std::vector<std::string>;

// A range is a start address and a count, and the decimal column is 400001 plus the address:
// 0x0100 is 256, so 400257. In the last case 0x0050 is selected after 0x0100, yet its row comes
// first.
TEST(Kq20Monitor, RangesFromTheSelection) {
  const struct {
    const char* name;
    std::vector<std::uint16_t> addresses;
    std::vector<Rows> rows;
  } cases[] = {
      {"listed parameters", {0x0100, 0x0101, 0x0102, 0x0200},
       {{"0100", "400257", "3"}, {"0200", "400513", "1"}}},
      {"an unlisted address extends the listed range", {0x0108, 0x0109, 0x010A},
       {{"0108", "400265", "3"}}},
      {"listed ones first, then the others", {0x0100, 0x0101, 0x0050, 0x0051},
       {{"0050", "400081", "2"}, {"0100", "400257", "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorFixture f;
    f.Selection() = {};
    for (std::size_t i = 0; i < c.addresses.size(); ++i) f.Selection()[i] = {1, 5, c.addresses[i], 4, 0};
    // No Parameter List page takes part here, so the flag is raised by hand. OnSetActive rebuilds
    // the rows because of it and lowers it again, which is checked below.
    f.h.doc->MonitorSelectionChanged = true;
    ASSERT_TRUE(f.page.OnSetActive());
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(f.Row(static_cast<int>(r)), c.rows[r]) << r;
    EXPECT_EQ(f.Row(static_cast<int>(c.rows.size())), (Rows{"", "", ""}));
    EXPECT_EQ(f.page.ChangeBits(), 0x40000000u);
    EXPECT_FALSE(f.h.doc->MonitorSelectionChanged);
    EXPECT_TRUE(f.Boxes().empty());
  }
}

// In a sheet, a page is asked whether it shows before its window is made
// and initialised. Ticks on the Parameter List reach the first visit of the
// Monitor page: the ranges of the new selection, marked for Apply, which
// writes them; back on the Parameter List they stay ticked.
TEST(Kq20Monitor, TheFirstVisitInASheetShowsTheNewParameterListSelection) {
  // The fixture's own page stays without a window. The sheet owns the two pages under test, and
  // they share the fixture's document, through which the selection travels.
  MonitorFixture f(0, false);
  fw::PropertySheetModel sheet;
  auto listPage = std::make_unique<kq20::CParamListDlg>();
  auto monitorPage = std::make_unique<kq20::CMonitorDlg>();
  kq20::CParamListDlg& parameters = *listPage;
  kq20::CMonitorDlg& monitor = *monitorPage;
  parameters.SetDocument(f.h.doc.get());
  monitor.SetDocument(f.h.doc.get());
  parameters.ReadDriveGroups();
  sheet.AddPage(std::move(listPage));
  sheet.AddPage(std::move(monitorPage));
  fwtest::FakePageSite listSite;
  kq20test::AnsweringSite monitorSite;
  fwtest::FakeGridSite monitorGrid;
  ASSERT_TRUE(sheet.Activate(0, [&](std::size_t) { parameters.SetSite(&listSite); }));
  parameters.OnSelChangedTree(2);  // group 1: 01-00 at 0x0100 on
  // Rows 0 to 2 of the group are 0x0100 to 0x0102. They are consecutive, so they must arrive on
  // the other page as one range with count 3.
  for (int row : {0, 1, 2}) parameters.OnClickList(row);

  // The sites are attached in the callback, which stands for the making of the window. Attaching
  // them earlier would hide a page that relies on a site too soon.
  ASSERT_TRUE(sheet.Activate(1, [&](std::size_t) {
    monitor.SetSite(&monitorSite);
    monitor.SetTimerSite(&f.timer);
    monitor.AddressGrid().SetSite(&monitorGrid);
  }));
  const auto& grid = monitor.AddressGrid();
  EXPECT_EQ((Rows{grid.Text(0, 0), grid.Text(1, 0), grid.Text(2, 0)}), (Rows{"0100", "400257", "3"}));
  EXPECT_EQ(grid.Text(0, 1), "");
  EXPECT_EQ(monitor.ChangeBits(), 0x40000000u);
  EXPECT_TRUE(sheet.AnyModified());  // Apply is offered
  ASSERT_FALSE(monitorSite.modified.empty());
  EXPECT_TRUE(monitorSite.modified.back());  // and the window was told
  EXPECT_TRUE(monitor.IsControlEnabled(kq20::CMonitorDlg::IDC_START_MONITOR));

  ASSERT_TRUE(sheet.Apply());
  const auto block8 = f.h.link.devices[0].blocks[0x08];
  EXPECT_EQ(fw::GetBE16(&block8[72]), 0x0305);  // count 3, station 5
  EXPECT_EQ(fw::GetBE16(&block8[74]), 0x0100);
  // Apply starts the monitor by itself, so it is stopped before the sheet goes back to the list.
  monitor.OnStartMonitor(false);
  ASSERT_TRUE(sheet.Activate(0));
  for (int row : {0, 1, 2}) EXPECT_TRUE(parameters.Rows()[row].checked) << row;
  EXPECT_FALSE(parameters.Rows()[3].checked);
}

TEST(Kq20Monitor, SeventeenRangesGive980AndKeepSixteen) {
  MonitorFixture f;
  f.Selection() = {};
  // Steps of 2 leave a gap after each address, so no two can join and 17 addresses make 17 ranges
  // of one.
  for (int i = 0; i < 17; ++i) f.Selection()[i] = {1, 5, static_cast<std::uint16_t>(0x1000 + 2 * i), 4, 0};
  f.h.doc->MonitorSelectionChanged = true;
  f.page.OnSetActive();
  EXPECT_EQ(f.Boxes(), (std::vector<int>{980}));
  EXPECT_EQ(f.gridSite.boxes[0].text, "Monitor Table Quantity Exceed (Max. 16)");
  // The sixteenth range starts at 0x1000 + 2 * 15 = 0x101E, which is 4126 and so 404127. The
  // seventeenth, at 0x1020, is the one left out.
  EXPECT_EQ(f.Row(15), (Rows{"101E", "404127", "1"}));
}

// Either address column fills the other: "1A" is 26 and gives 400027, and 465536 gives 65535, or
// FFFF. The refused texts lie just outside the ranges named in their messages.
TEST(Kq20Monitor, AddressGridChecks) {
  MonitorFixture f;
  EXPECT_TRUE(f.Edit(0, 0, "1A"));
  EXPECT_EQ(f.Row(0)[1], "400027");
  EXPECT_TRUE(f.Edit(1, 1, "400027"));
  EXPECT_EQ(f.Row(1)[0], "001A");
  EXPECT_TRUE(f.Edit(1, 2, "465536"));
  EXPECT_EQ(f.Row(2)[0], "FFFF");
  const struct {
    int column;
    std::string text;
    int message;
    const char* messageText;
  } refused[] = {{0, "G1", 956, "Address (Hex) range in [0-FFFF]"},
                 {1, "400000", 972, "Address (Dec) range in [400001-465536]"},
                 {1, "465537", 972, "Address (Dec) range in [400001-465536]"},
                 {2, "0", 961, "Amount range in [1-100]"},
                 {2, "101", 961, "Amount range in [1-100]"}};
  for (const auto& c : refused) {
    f.gridSite.boxes.clear();
    EXPECT_FALSE(f.Edit(c.column, 5, c.text)) << c.text;
    ASSERT_EQ(f.gridSite.boxes.size(), 1u) << c.text;
    EXPECT_EQ(f.gridSite.boxes[0].id, c.message);
    EXPECT_EQ(f.gridSite.boxes[0].text, c.messageText);
    // A refused text leaves the edit to be ended by the caller, so it is cancelled before the next
    // case opens a cell.
    f.page.AddressGrid().CancelEdit();
  }
  // Amounts 60 and 41 in two rows: the second goes over 100.
  f.gridSite.boxes.clear();
  EXPECT_TRUE(f.Edit(2, 0, "60"));
  // 41 is a valid amount on its own, but 60 + 41 = 101 goes over the limit for all rows together.
  EXPECT_FALSE(f.Edit(2, 1, "41"));
  ASSERT_EQ(f.gridSite.boxes.size(), 1u);
  EXPECT_EQ(f.gridSite.boxes[0].id, 982);
  EXPECT_EQ(f.gridSite.boxes[0].text, "The total account cannot exceed 100");
}

// A character typed on a cell of the address grid opens its editor with that
// character; that key and every later one in the editor tell the page,
// which marks the ranges changed and stops the monitor. Return keeps the
// typed address and fills the other address column from it.
TEST(Kq20Monitor, ATypedCharacterStartsAnEditThatStopsTheMonitor) {
  const struct {
    int column;
    char first;
    std::string typed;
    Rows row;
  } cases[] = {{0, '0', "0101", {"0101", "400258", "3"}},
               {1, '4', "400256", {"00FF", "400256", "3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    MonitorFixture f;
    auto& grid = f.page.AddressGrid();
    // SetText fills cells without an editor, so the page sees no change yet. The stop and the
    // change bit checked later can then come only from the typed character.
    grid.SetText(0, 0, "0100");
    grid.SetText(1, 0, "400257");
    grid.SetText(2, 0, "3");
    f.page.OnStartMonitor(true);
    ASSERT_TRUE(f.page.Running());
    grid.GotoCell(c.column, 0);
    grid.CharTyped(c.first);
    ASSERT_TRUE(grid.Editing());
    EXPECT_EQ(grid.EditColumn(), c.column);
    EXPECT_EQ(grid.EditRow(), 0);
    EXPECT_TRUE(f.gridSite.editorOpen);
    // The editor holds just the typed character; the old cell text is replaced, not extended.
    EXPECT_EQ(f.gridSite.editorText, std::string(1, c.first));
    EXPECT_FALSE(f.page.Running());
    EXPECT_EQ(f.page.ChangeBits(), 0x40000000u);
    EXPECT_TRUE(f.page.IsModified());
    // A key typed into the open editor stops a monitor started meanwhile.
    f.page.OnStartMonitor(true);
    ASSERT_TRUE(f.page.Running());
    grid.EditorKey();
    EXPECT_FALSE(f.page.Running());
    EXPECT_TRUE(grid.FinishEdit(c.typed));
    EXPECT_EQ(f.Row(0), c.row);
    EXPECT_TRUE(f.Boxes().empty());
  }
}

TEST(Kq20Monitor, LockedGridStillTakesOptimalAndUndo) {
  // Bit 10 of the word at offset 12 of block 0x0B locks the grid against typing. SetText still
  // works and is used below to put rows in.
  MonitorFixture f(1u << 10);
  EXPECT_FALSE(f.page.AddressGrid().Editable());
  EXPECT_FALSE(f.Edit(0, 0, "10"));
  f.page.AddressGrid().SetText(0, 0, "0100");
  f.page.AddressGrid().SetText(1, 0, "400257");
  f.page.AddressGrid().SetText(2, 0, "2");
  f.page.AddressGrid().SetText(0, 1, "0102");
  f.page.AddressGrid().SetText(1, 1, "400259");
  f.page.AddressGrid().SetText(2, 1, "1");
  // 0x0100 with count 2 covers 0x0100 and 0x0101, and 0x0102 follows directly, so the two rows
  // become one of count 3.
  f.page.OnOptimal();
  EXPECT_EQ(f.Row(0), (Rows{"0100", "400257", "3"}));
  EXPECT_EQ(f.Row(1), (Rows{"", "", ""}));
  EXPECT_EQ(f.page.ChangeBits(), 0x40000000u);
  // Undo goes back to the ranges of the card's block 8, which are empty here, and not to the two
  // rows that stood before Optimal.
  f.page.OnUndo();
  EXPECT_EQ(f.Row(0), (Rows{"", "", ""}));
}

TEST(Kq20Monitor, ApplyWritesBlock8AndStartsMonitoring) {
  MonitorFixture f;
  EXPECT_TRUE(f.Edit(0, 0, "100"));
  EXPECT_TRUE(f.Edit(2, 0, "3"));
  EXPECT_TRUE(f.Edit(0, 1, "200"));
  EXPECT_TRUE(f.Edit(2, 1, "1"));
  // The Edit helper sends no key to the editor, so the page is told of the change directly.
  f.page.OnGridEdited(2, 1);
  ASSERT_TRUE(f.page.OnApply());
  std::vector<std::uint8_t> written;
  // Picks the write of block 8 out of everything sent and strips the request header, so the
  // offsets below count from the start of the block.
  for (const auto& r : f.h.link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdWrite && header.BlockId() == 8)
      written.assign(r.begin() + fw::RequestHeader::kSize, r.end());
  }
  ASSERT_EQ(written.size(), 168u);
  EXPECT_EQ(fw::GetBE32(&written[0]), 0x40000000u);
  EXPECT_EQ(fw::GetBE16(&written[4]), 0x8010);
  EXPECT_EQ(fw::GetBE16(&written[70]), 0x8010);
  EXPECT_EQ(fw::GetBE16(&written[72]), 0x0305);  // count 3, station 5
  EXPECT_EQ(fw::GetBE16(&written[74]), 0x0100);
  // This is the second range's count 1 and station 5, not the address 0x0105. Each range takes
  // four bytes: count, station, then the address as a word, so its address 0x0200 follows at 78.
  EXPECT_EQ(fw::GetBE16(&written[76]), 0x0105);
  EXPECT_EQ(fw::GetBE16(&written[78]), 0x0200);
  EXPECT_EQ(fw::GetBE16(&written[80]), 0x0000);
  // All sixteen type bytes are 4, also those of the ranges left empty.
  for (int j = 0; j < 16; ++j) EXPECT_EQ(written[152 + j], 4) << j;
  // Monitoring started by itself.
  EXPECT_TRUE(f.page.Running());
  EXPECT_EQ(f.page.StartCaption(), "Stop Monitor");
  EXPECT_EQ(f.timer.calls, (std::vector<std::string>{"set 1352 300"}));
  EXPECT_FALSE(f.page.IsModified());

  // One tick: rows 0 and 3 valid, row 1 not, row 2 valid.
  f.drive.registers[0x232D] = 0x000D;
  // Values lie one register per row from 0x22C9. The status 0x000D is binary 1101, so row 1 is
  // invalid and must show X although its register holds 0x1234.
  f.drive.registers[0x22C9] = 0x0005;
  f.drive.registers[0x22CA] = 0x1234;
  f.drive.registers[0x22CB] = 0xFF38;
  f.drive.registers[0x22CC] = 0xFFFF;
  auto& values = f.page.ValueGrid();
  values.SetText(3, 0, "Bin");
  values.SetText(3, 2, "Dec");
  values.SetText(3, 3, "Dec");
  f.drive.requests.clear();
  f.page.OnTimer();
  // Two reads make a tick: 7 status words, since 100 rows at 16 bits a word need 7, then 100
  // (0x64) values, whatever number of rows is in use.
  EXPECT_EQ(f.drive.requests, (std::vector<std::string>{"0 3 23 2D 00 07", "0 3 22 C9 00 64"}));
  EXPECT_EQ(values.Text(0, 0), "0100");
  EXPECT_EQ(values.Text(1, 0), "400257");
  EXPECT_EQ(values.Text(2, 0), "B0000 0000 0000 0101");
  EXPECT_EQ(values.Text(2, 1), "X");
  EXPECT_EQ(values.Cell(2, 1).textColour, fw::kRgbRed);
  EXPECT_EQ(values.Text(0, 2), "0102");
  EXPECT_EQ(values.Text(2, 2), "K65336");  // not a signed parameter
  // Rows run on across ranges: the first range fills rows 0 to 2, so 0x0200 lands in row 3.
  EXPECT_EQ(values.Text(0, 3), "0200");
  EXPECT_EQ(values.Text(2, 3), "K65535");  // not listed: unsigned
  EXPECT_EQ(values.Text(0, 4), "");
  // The timer stops while the tick works.
  EXPECT_EQ(f.timer.calls, (std::vector<std::string>{"set 1352 300", "kill 1352", "set 1352 300"}));
  EXPECT_EQ(values.Cell(0, 0).backColour, kq20::MyCug3::kHighlight);
}

TEST(Kq20Monitor, DecHonoursTheParametersDecimalsAndSign) {
  MonitorFixture f;
  auto& values = f.page.ValueGrid();
  // Attributes 0x0280 mean two decimals and signed. 0xFF38 is then -200, which shows as -2 without
  // trailing zeros, while 0x04D2 is 1234 and shows as 12.34.
  EXPECT_EQ(values.ValueText(0x0105, 0xFF38, "Dec"), "K-2");
  EXPECT_EQ(values.ValueText(0x0105, 0x04D2, "Dec"), "K12.34");
  EXPECT_EQ(values.ValueText(0x0104, 0xFF38, "Dec"), "K65336");
  EXPECT_EQ(values.ValueText(0x0900, 0x8000, "Dec"), "K32768");
  EXPECT_EQ(values.ValueText(0x0104, 5, "Bin"), "B0000 0000 0000 0101");
  EXPECT_EQ(values.ValueText(0x0104, 0xAB, "Hex"), "H00AB");
}

TEST(Kq20Monitor, StatusAllZeroShowsXAndRangesStopAt100) {
  MonitorFixture f;
  auto b8 = f.h.doc->Nodes().Current()->Block(8);
  // The ranges go straight into block 8, past the grid's check on the total, so their 180
  // addresses exceed the 100 that a tick reads.
  kq20::SetWordRange(b8, 0, {90, 5, 0x0000, 4});
  kq20::SetWordRange(b8, 1, {90, 5, 0x0100, 4});
  f.page.OnStartMonitor(true);
  ASSERT_TRUE(f.page.Running());
  f.page.OnTimer();
  auto& values = f.page.ValueGrid();
  for (int r : {0, 50, 99}) EXPECT_EQ(values.Text(2, r), "X") << r;
  // Row 89 is the last of the first range, 0x0000 + 89 = 0x0059. The second range gets the ten
  // rows left, so row 99 is 0x0109.
  EXPECT_EQ(values.Text(0, 89), "0059");
  EXPECT_EQ(values.Text(0, 99), "0109");
}

TEST(Kq20Monitor, FailuresStopMonitoring) {
  {
    MonitorFixture f;
    f.page.OnStartMonitor(true);
    f.h.modbus.peer = nullptr;  // requests no longer go out
    f.page.OnTimer();
    EXPECT_FALSE(f.page.Running());
    EXPECT_EQ(f.page.StartCaption(), "Start Monitor");
    EXPECT_EQ(f.Boxes(), (std::vector<int>{857}));
  }
  {
    MonitorFixture f;
    f.page.OnStartMonitor(true);
    // The link fails only after the start, so the failure comes up inside a tick. The second tick
    // shows that the box is not repeated once monitoring has stopped.
    f.h.link.openResult = -1;  // the block 8 refresh cannot open its link
    f.page.OnTimer();
    f.page.OnTimer();
    EXPECT_FALSE(f.page.Running());
    int count857 = 0;
    for (int id : f.Boxes()) count857 += id == 857;
    EXPECT_EQ(count857, 1);
  }
  {
    MonitorFixture f;
    // Without a Modbus TCP link the start itself is refused, and the caption has to stay on "Start
    // Monitor".
    f.h.link.commType = fw::kLinkSerial;  // no Modbus TCP link
    f.page.OnStartMonitor(true);
    EXPECT_FALSE(f.page.Running());
    EXPECT_EQ(f.page.StartCaption(), "Start Monitor");
  }
}

TEST(Kq20Monitor, AFailedApplyKeepsTheRows) {
  MonitorFixture f;
  EXPECT_TRUE(f.Edit(0, 0, "100"));
  EXPECT_TRUE(f.Edit(2, 0, "3"));
  f.page.OnGridEdited(2, 0);
  // Set after the edits, so it is Apply that meets the failure. The rows and the modified mark
  // stay, and the user can apply again.
  f.h.link.openResult = -1;
  f.page.OnApply();
  // "100" is kept as typed, without padding. Only an address that the grid derives from the
  // decimal column is padded to four digits.
  EXPECT_EQ(f.Row(0), (Rows{"100", "400257", "3"}));
  EXPECT_EQ(f.Boxes(), (std::vector<int>{857}));
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_FALSE(f.page.Running());
}

}  // namespace
