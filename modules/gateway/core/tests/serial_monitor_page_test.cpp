// The older "Monitor" page: which table the serial role and the node's state
// let the user edit, the cell checks and keys of both grids, and blocks 8
// and 9 as written (packed entries, list tags, masks per list).
#include <gtest/gtest.h>

#include "gateway_page_fixture.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/gateway/core/serial_monitor_page.h"

namespace {

using gw::CMonitorDlg;
using gw::MyCug2;
using gwtest::Bytes;

// Serial words for the two roles: the first opens the master grid for editing, the second the
// slave grid if block 0 allows the relay.
constexpr std::uint16_t kMaster = 0x0000, kSlave = 0x0400;
constexpr std::uint16_t kOldFirmware = 0x0148;

// Block 8 with bit and word entries {station, address}.
Bytes Block8(std::vector<std::pair<int, int>> bits, std::vector<std::pair<int, int>> words = {}) {
  // Each list has room for 16 four-byte entries, station then address, both big-endian. The bit
  // list runs from 6 to 69 and the word list from 72 to 135. The list tags at 4 and 70 stay zero
  // here, so a tag found in a written block was put there by the page.
  Bytes b(MyCug2::kBlockSize, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    fw::PutBE16(b.data() + 6 + 4 * i, static_cast<std::uint16_t>(bits[i].first));
    fw::PutBE16(b.data() + 8 + 4 * i, static_cast<std::uint16_t>(bits[i].second));
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    fw::PutBE16(b.data() + 72 + 4 * i, static_cast<std::uint16_t>(words[i].first));
    fw::PutBE16(b.data() + 74 + 4 * i, static_cast<std::uint16_t>(words[i].second));
  }
  return b;
}

// Only the relay word matters to these tests; it decides whether the slave role may edit its
// table.
Bytes Block0(std::uint16_t relayAllowed) {
  Bytes b(80, 0);
  fw::PutBE16(b.data() + CMonitorDlg::kRelayAllowedOffset, relayAllowed);
  return b;
}

// Each grid has its own site, so a message or editor text can be traced to the grid that produced
// it.
struct Monitor : ::testing::Test, gwtest::GatewayPageFixture<CMonitorDlg> {
  fwtest::FakeGridSite grid2, grid3;
  void OpenPage(std::uint16_t word = kMaster, Bytes block8 = Block8({}), std::uint16_t relay = 1) {
    Open(word, kOldFirmware, {{0, Block0(relay)}, {8, block8}, {9, Bytes(504, 0)}});
    page.MasterGrid().SetSite(&grid2);
    page.SlaveGrid().SetSite(&grid3);
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  // Clicks the cell as a user would, so it works only on an editable grid. The result is that of
  // FinishEdit: false means the text was refused and the editor is still open.
  template <class Grid>
  bool Type(Grid& g, int column, int row, const std::string& text) {
    g.LeftClick(column, row, true);  // a single click opens the editor
    EXPECT_TRUE(g.Editing());
    return g.FinishEdit(text);
  }
  bool TypeMaster(int column, int row, const std::string& text) {
    return Type(page.MasterGrid(), column, row, text);
  }
};

// Columns 0 and 1 show the bit list, 2 and 3 the word list, with addresses in hexadecimal: 0x1A
// appears as "1A". An address of 0 is still shown when the station is not 0, as with {17, 0},
// whereas {0, 0x55} is hidden completely.
TEST_F(Monitor, LoadsBothListsAndShowsNoEmptyEntries) {
  OpenPage(kMaster, Block8({{1, 0x1A}, {255, 0xFFFF}, {0, 0x55}}, {{17, 0}}));
  const MyCug2& g = page.MasterGrid();
  EXPECT_EQ(g.Text(0, 0), "1");
  EXPECT_EQ(g.Text(1, 0), "1A");
  EXPECT_EQ(g.Text(0, 1), "255");
  EXPECT_EQ(g.Text(1, 1), "FFFF");
  EXPECT_EQ(g.Text(0, 2), "");
  EXPECT_EQ(g.Text(1, 2), "");  // station 0: an empty entry
  EXPECT_EQ(g.Text(2, 0), "17");
  EXPECT_EQ(g.Text(3, 0), "0");
  EXPECT_EQ(g.Rows(), 16);
  EXPECT_EQ(g.Group(1).text, "Monitor Word");
  EXPECT_EQ(g.Heading(1).text, "Device Address\nHexadecimal");
  EXPECT_FALSE(page.IsModified());
}

// The serial role picks at most one grid, and a bad status, a user-defined port or a required
// login locks both. Login state 2 bypasses the role: both grids stay editable even with the slave
// word and the relay not allowed.
TEST_F(Monitor, NodeStateAndSerialRoleDecideTheLocks) {
  struct Case {
    const char* name;
    std::uint16_t word, relay, status, login;
    bool master, slave;
  } cases[] = {
      {"serial master", kMaster, 1, 0, 0, true, false},
      {"serial slave, relay allowed", kSlave, 1, 0, 0, false, true},
      {"serial slave, relay not allowed", kSlave, 0, 0, 0, false, false},
      {"status needs a check", kMaster, 1, 0x8005, 0, false, false},
      {"status 0x8007", kSlave, 1, 0x8007, 0, false, false},
      {"user define on COM1", 0x0800, 1, 0, 0, false, false},
      {"user define on COM2", 0x8400, 1, 0, 0, false, false},
      {"login required", kMaster, 1, 0, 1, false, false},
      {"login carried keeps the flags", kSlave, 0, 0, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gwtest::GatewayPageFixture<CMonitorDlg> f;
    f.Open(c.word, kOldFirmware, {{0, Block0(c.relay)}});
    // The status and login state are changed in the current node's record before OnInitDialog,
    // which works out the locks from them. A status of 0 in the table means that the header keeps
    // what Open gave it.
    fw::NodeRecord& node = *f.h.nodes().Current();
    if (c.status) node.header.SetCommand(c.status);
    node.header.SetLoginState(c.login);
    f.page.OnInitDialog();
    EXPECT_EQ(f.page.MasterGrid().IsEditable(), c.master);
    EXPECT_EQ(f.page.SlaveGrid().IsEditable(), c.slave);
    EXPECT_EQ(f.page.MasterGrid().StartEdit(0, 0), c.master);
    // Activation depends on the login state alone. State 2 is refused too, although its grids are
    // editable.
    EXPECT_EQ(f.page.OnSetActive(), c.login == 0);
  }
}

TEST_F(Monitor, LockedSlaveTableGreysTextButKeepsBackground) {
  OpenPage(kMaster);
  EXPECT_EQ(page.SlaveGrid().Cell(0, 0).textColour, fw::kRgbGreyText);
  EXPECT_FALSE(page.SlaveGrid().Cell(0, 0).backColour.has_value());
  EXPECT_EQ(page.MasterGrid().Cell(0, 0).textColour, fw::kRgbBlack);
}

// Columns 0 and 2 take stations, 1 and 3 hexadecimal addresses in either letter case. Address 0 is
// valid although station 0 is not, and an address may be left empty.
TEST_F(Monitor, TypedCellsAreChecked) {
  OpenPage();
  const int station = fw::IDS_MON_STATION_RANGE, address = fw::IDS_MON_ADDRESS_RANGE;
  struct Case {
    int column;
    std::string text;
    int refusedWith;
  } cases[] = {
      {0, "1", 0},   {0, "255", 0},          {0, "0", station},       {0, "256", station},
      {2, "0", station}, {1, "0", 0},       {1, "ffff", 0},          {3, "A0b1", 0},
      {1, "G1", address}, {3, "12G4", address}, {1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Seeds the cell without any check, so a refusal can be seen to leave "9" both in the cell and
    // in the editor.
    page.MasterGrid().SetText(c.column, 4, "9");
    grid2.boxes.clear();
    EXPECT_EQ(TypeMaster(c.column, 4, c.text), c.refusedWith == 0);
    if (c.refusedWith) {
      ASSERT_EQ(grid2.boxes.size(), 1u);
      EXPECT_EQ(grid2.boxes[0].id, c.refusedWith);
      EXPECT_EQ(grid2.editorText, "9");
      EXPECT_EQ(page.MasterGrid().Text(c.column, 4), "9");
      page.MasterGrid().CancelEdit();
    }
  }
  EXPECT_EQ(fw::DeviceMonitorText(station), "Station range in [1-255]");
  EXPECT_EQ(fw::DeviceMonitorText(address), "Address range in [0-FFFF]");
}

TEST_F(Monitor, OnlyTheWordListChangedWritesBlock8WithItsBit) {
  OpenPage(kMaster, Block8({{3, 0x10}}));
  ASSERT_TRUE(TypeMaster(2, 15, "7"));  // row 16 is the last
  ASSERT_TRUE(TypeMaster(3, 15, "beef"));
  // Block 8 holds both lists but has a mask bit for each, so an edit in columns 2 and 3 sets only
  // the word list's bit.
  EXPECT_EQ(page.Mask(0), CMonitorDlg::kWordListChanged);
  EXPECT_EQ(page.Mask(1), 0u);
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 8);
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), MyCug2::kBlockSize);
  EXPECT_EQ(fw::GetBE32(b.data()), 0x40000000u);
  // Both list tags are written, even though only the word list was changed.
  EXPECT_EQ(fw::GetBE16(b.data() + 4), 0x8000);
  EXPECT_EQ(fw::GetBE16(b.data() + 70), 0x8000);
  // The untouched bit list goes out whole; the word entry of row 16 is packed first.
  EXPECT_EQ(fw::GetBE16(b.data() + 6), 3);
  EXPECT_EQ(fw::GetBE16(b.data() + 8), 0x10);
  EXPECT_EQ(fw::GetBE16(b.data() + 72), 7);
  EXPECT_EQ(fw::GetBE16(b.data() + 74), 0xBEEF);
  // The word list ends at 72 + 16 * 4 = 136, and everything after it must stay zero.
  EXPECT_TRUE(std::all_of(b.begin() + 136, b.end(), [](auto v) { return v == 0; }));
}

TEST_F(Monitor, BothTablesChangedWriteBlock8ThenBlock9) {
  OpenPage(kSlave);
  // The slave role locks MyCug2; the refresh sets every mask.
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.IsModified());
  // The two list bits of block 8 together, 0x80000000 and 0x40000000; block 9 has a mask of its
  // own.
  EXPECT_EQ(page.Mask(0), 0xC0000000u);
  EXPECT_EQ(page.Mask(1), 0x80000000u);
  ASSERT_TRUE(Type(page.SlaveGrid(), 0, 0, "5"));
  ASSERT_TRUE(Type(page.SlaveGrid(), 1, 0, "10.0.0.5"));
  // The locked master grid does not hold back block 8: the masks decide what is written, not
  // whether a grid can be edited.
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].first, 8);
  EXPECT_EQ(writes[1].first, 9);
  EXPECT_EQ(fw::GetBE32(writes[1].second.data()), 0x80000000u);
  EXPECT_EQ(writes[1].second[4], 5);
  EXPECT_EQ(Bytes(writes[1].second.begin() + 104, writes[1].second.begin() + 108),
            (Bytes{5, 0, 0, 10}));
}

// Delete changes the text without setting a mask, so on its own it would not be written. A key in
// the open editor does set one, for the list that the edited column belongs to, here column 0 and
// so the bit list.
TEST_F(Monitor, KeysOfTheMasterGrid) {
  OpenPage(kMaster, Block8({{3, 0x10}}));
  MyCug2& g = page.MasterGrid();
  g.GotoCell(0, 0);
  g.KeyDown(fw::kKeyDelete);  // empties without enabling Apply
  EXPECT_EQ(g.Text(0, 0), "");
  EXPECT_FALSE(page.IsModified());
  g.GotoCell(3, 2);
  g.KeyDown(fw::kKeyTab);  // from the last column to the first of the row
  EXPECT_EQ(g.CurrentColumn(), 0);
  EXPECT_EQ(g.CurrentRow(), 2);
  g.CharTyped('4');  // a character starts the edit with it
  EXPECT_TRUE(g.Editing());
  EXPECT_EQ(grid2.editorText, "4");
  g.EditorKey();
  EXPECT_EQ(page.Mask(0), CMonitorDlg::kBitListChanged);
  g.CancelEdit();
}

// Delete acts only on the station column. Tab moves from the address to the station of the same
// row's successor, or from a station to the next row, and wraps after row 99.
TEST_F(Monitor, KeysOfTheSlaveGrid) {
  OpenPage(kSlave);
  gw::MyCug3& g = page.SlaveGrid();
  // SetText leaves the page unmodified, which the later IsModified check relies on.
  g.SetText(0, 0, "1");
  g.SetText(1, 0, "10.0.0.1");
  g.GotoCell(1, 0);
  g.KeyDown(fw::kKeyDelete);  // the address column keeps its text
  EXPECT_EQ(g.Text(1, 0), "10.0.0.1");
  g.GotoCell(0, 0);
  g.KeyDown(fw::kKeyDelete);
  EXPECT_EQ(g.Text(0, 0), "");
  EXPECT_FALSE(page.IsModified());
  g.GotoCell(1, 99);
  g.KeyDown(fw::kKeyTab);  // from the last row back to row 0
  EXPECT_EQ(g.CurrentColumn(), 0);
  EXPECT_EQ(g.CurrentRow(), 0);
  g.GotoCell(0, 3);
  g.KeyDown(fw::kKeyTab);
  EXPECT_EQ(g.CurrentRow(), 4);
  EXPECT_FALSE(g.PasteText("4\t10.0.0.1"));  // no clipboard on this table
  // A typed character is enough to mark the relay table, before the edit is finished; block 8's
  // mask is not touched.
  g.CharTyped('8');
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(1), CMonitorDlg::kRelayChanged);
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(Monitor, FailedLinkToldPerBlockAndBothBlocksTried) {
  OpenPage(kMaster);
  // Sets the masks of both blocks; with nothing marked, Apply would have no block to try and no
  // failure to tell.
  page.OnQuerySiblings();
  h.link.openResult = -1;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(BoxIds(), (std::vector<int>{gw::IDS_GW_COMM_ERROR, gw::IDS_GW_COMM_ERROR}));
  // The masks are cleared even though neither block reached the device, so another Apply would not
  // retry them.
  EXPECT_FALSE(page.IsModified());
}

TEST_F(Monitor, TemplateRecordGetsTheSamePackedEntries) {
  OpenPage(kSlave);
  fw::NodeTable& nodes = h.nodes();
  // The template starts as a copy of node 0 and is then made current, so that the page works on it
  // from the second OnInitDialog on.
  nodes[fw::NodeTable::kTemplateIndex] = nodes[0];
  nodes.SetCurrentIndex(fw::NodeTable::kTemplateIndex);
  // The number is decimal 148 here, while Open takes the same firmware as the word 0x0148.
  nodes.SetFirmwareNumber(fw::NodeTable::kTemplateIndex, 148);
  page.OnInitDialog();
  gw::MyCug3& g = page.SlaveGrid();
  ASSERT_TRUE(g.IsEditable());  // the template is never locked by its state
  ASSERT_TRUE(Type(g, 0, 0, "1"));
  ASSERT_TRUE(Type(g, 1, 0, "10.0.0.1"));
  ASSERT_TRUE(Type(g, 0, 2, "3"));
  ASSERT_TRUE(Type(g, 1, 2, "10.0.0.3"));
  // Stores without any link. Grid rows 0 and 2 are packed into slots 0 and 1, so station 3 goes to
  // byte 5 and its address to 108.
  ASSERT_TRUE(page.StoreToRecord());
  const auto work = h.protocol().WorkRecord().Block(9);
  const auto tmpl = nodes[fw::NodeTable::kTemplateIndex].Block(9);
  EXPECT_EQ(tmpl[4], 1);
  EXPECT_EQ(tmpl[5], 3);
  EXPECT_EQ(tmpl[6], 0);
  EXPECT_EQ(Bytes(tmpl.begin() + 104, tmpl.begin() + 112), (Bytes{1, 0, 0, 10, 3, 0, 0, 10}));
  // The comparison starts at byte 4, leaving the mask at the front of the block out of it.
  EXPECT_TRUE(std::equal(work.begin() + 4, work.end(), tmpl.begin() + 4));
  EXPECT_EQ(fw::GetBE16(nodes[fw::NodeTable::kTemplateIndex].Block(8).data() + 4), 0x8000);
}

}  // namespace
