// The "Slave Mode" relay table: the lock by serial word and firmware, the
// cell checks of typing and pasting, and block 9 as written (packed rows,
// addresses last octet first).
#include <gtest/gtest.h>

#include "gateway_page_fixture.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/gateway/core/relay_page.h"

namespace {

using gw::CRelayDlg;
using gw::MyCug3_1;
using gwtest::Bytes;

// OpenPage uses this serial word by default because it leaves the table editable; with 0x0000 the
// grid is locked and Type would fail.
constexpr std::uint16_t kSlave = 0x0400;

// Builds block 9 as the device holds it: a four-byte mask, one station byte per row from offset 4,
// then four address bytes per row from offset 104. Row 2 thus has its station at 6 and its address
// at 112. There is room for 100 stations before the addresses begin. Address bytes are copied in
// the order given, so {5, 1, 168, 192} stands for 192.168.1.5.
Bytes Block9(std::vector<std::pair<int, std::array<std::uint8_t, 4>>> entries) {
  Bytes b(MyCug3_1::kBlockSize, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    b[4 + i] = static_cast<std::uint8_t>(entries[i].first);
    std::copy(entries[i].second.begin(), entries[i].second.end(), b.begin() + 104 + 4 * i);
  }
  return b;
}

struct Relay : ::testing::Test, gwtest::GatewayPageFixture<CRelayDlg> {
  void OpenPage(std::uint16_t word = kSlave, std::uint16_t firmware = 0x0155,
                Bytes block9 = Block9({})) {
    Open(word, firmware, {{9, block9}});
    page.Grid().SetSite(&grid);
    page.OnInitDialog();
    // Drops the requests made while opening, so that the tests see only what they cause
    // themselves.
    h.link.sentRequests.clear();
  }
  MyCug3_1& G() { return page.Grid(); }
  // Goes through the editor, so the cell checks run, and returns whether the text was accepted.
  // After a refusal the editor is still open and the caller has to cancel it.
  bool Type(int column, int row, const std::string& text) {
    G().GotoCell(column, row);
    EXPECT_TRUE(G().StartEdit(column, row));
    return G().FinishEdit(text);
  }
  // Applies the page and expects exactly one written block. With no write it returns an empty
  // block instead of indexing into nothing, so callers check the size before reading bytes.
  Bytes AppliedBlock9() {
    EXPECT_TRUE(page.OnApply());
    const auto writes = Writes();
    EXPECT_EQ(writes.size(), 1u);
    return writes.empty() ? Bytes() : writes[0].second;
  }
};

TEST_F(Relay, LoadsRowsWithAddressesLastOctetFirst) {
  OpenPage(kSlave, 0x0155, Block9({{7, {5, 1, 168, 192}}, {0, {1, 2, 3, 4}}, {255, {0, 0, 0, 0}}}));
  EXPECT_EQ(G().Text(0, 0), "7");
  EXPECT_EQ(G().Text(1, 0), "192.168.1.5");
  // Station 0 is an empty row, whatever its address.
  EXPECT_EQ(G().Text(0, 1), "");
  EXPECT_EQ(G().Text(1, 1), "");
  EXPECT_EQ(G().Text(1, 2), "0.0.0.0");
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

// In these cases the editable words have 0x0400 set with 0x0800 and 0x8000 clear. Adding either of
// those two bits locks the table again, as 0x0C00 and 0x8400 show, while adding 0x2000 does not.
TEST_F(Relay, SerialWordAndFirmwareDecideTheLock) {
  struct Case {
    std::uint16_t word, firmware;
    bool editable;
  } cases[] = {
      {0x0400, 0x0155, true},  {0x0000, 0x0155, false}, {0x2000, 0x0155, false},
      {0x0C00, 0x0155, false}, {0x8400, 0x0155, false},
      {0x2400, 0x0155, true},  // mode 3 keeps the flag (initially editable)
      {0x0400, 0x0154, true},  {0x0000, 0x0154, false}, {0x2400, 0x0154, true},
      {0x0C00, 0x0154, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.word << " fw " << c.firmware);
    Relay::TearDown();
    gwtest::GatewayPageFixture<CRelayDlg> f;
    f.Open(c.word, c.firmware, {{9, Block9({{1, {1, 0, 0, 10}}})}});
    f.page.OnInitDialog();
    EXPECT_EQ(f.page.Grid().IsEditable(), c.editable);
    // Compares two conditions, so it checks both directions: grey text when locked, and not grey
    // when editable.
    EXPECT_EQ(f.page.Grid().Cell(0, 0).textColour == fw::kRgbGreyText, !c.editable);
    // A locked grid takes no edit and no typed key.
    EXPECT_EQ(f.page.Grid().StartEdit(0, 0), c.editable);
  }
}

TEST_F(Relay, TypedCellsAreChecked) {
  OpenPage();
  struct Case {
    int column;
    std::string text;
    int refusedWith;  // 0 accepted
  } cases[] = {
      {0, "1", 0},          {0, "255", 0},          {0, "0", gw::IDS_RELAY_STATION_RANGE},
      {0, "256", gw::IDS_RELAY_STATION_RANGE},      {0, "", 0},
      {1, "10.0.0.1", 0},   {1, "", 0},             {1, "10.0.0", gw::IDS_RELAY_IP_FORMAT},
      {1, "10.0.0.256", gw::IDS_RELAY_IP_FORMAT},   {1, "255.255.255.255", gw::IDS_RELAY_IP_FORMAT},
      {1, "1.2.3.4.", gw::IDS_RELAY_IP_FORMAT},     {1, "a.b.c.d", gw::IDS_RELAY_IP_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // SetText skips the cell checks, so even the address column can be seeded with "9". That known
    // old text shows whether a refusal left the cell alone.
    G().SetText(c.column, 5, "9");
    grid.boxes.clear();
    const bool done = Type(c.column, 5, c.text);
    EXPECT_EQ(done, c.refusedWith == 0);
    if (c.refusedWith) {
      ASSERT_EQ(grid.boxes.size(), 1u);
      EXPECT_EQ(grid.boxes[0].id, c.refusedWith);
      EXPECT_EQ(grid.boxes[0].text, c.refusedWith == 983 ? "Station range in [1-255]"
                                                          : "IP Address format is [192.168.1.1]");
      EXPECT_EQ(grid.editorText, "9");  // the old text back in the editor
      EXPECT_EQ(G().Text(c.column, 5), "9");
      // Closes the editor that the refusal left open, so the next case begins with a fresh edit.
      G().CancelEdit();
    } else {
      EXPECT_EQ(G().Text(c.column, 5), c.text);
    }
  }
  EXPECT_EQ(gw::GatewayString(gw::IDS_RELAY_IP_FORMAT), "IP Address format is [192.168.1.1]");
  EXPECT_EQ(gw::GatewayString(gw::IDS_RELAY_STATION_RANGE), "Station range in [1-255]");
}

// Rows are packed on writing. Grid row 0 goes to slot 0, the emptied row 1 is skipped, and grid
// row 2 moves up to slot 1, so station 3 lands in byte 5 and its missing address becomes four
// zeros at 108.
TEST_F(Relay, AppliedRowsArePackedWithAddressesLastOctetFirst) {
  OpenPage(kSlave, 0x0155, Block9({{9, {9, 9, 9, 9}}, {8, {8, 8, 8, 8}}, {7, {7, 7, 7, 7}}}));
  Type(0, 0, "1");
  Type(1, 0, "192.168.1.5");
  Type(0, 1, "");  // row 2 emptied: skipped
  Type(0, 2, "3");
  Type(1, 2, "");  // a station without address: 0
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), CRelayDlg::kTableChanged);
  const Bytes b = AppliedBlock9();
  ASSERT_EQ(b.size(), MyCug3_1::kBlockSize);
  EXPECT_EQ(fw::GetBE32(b.data()), 0x80000000u);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 3);
  EXPECT_EQ(Bytes(b.begin() + 104, b.begin() + 112), (Bytes{5, 1, 168, 192, 0, 0, 0, 0}));
  // The rest of both areas must be zero, so nothing of the old stations 9, 8 and 7 or their
  // addresses may survive the packing.
  EXPECT_TRUE(std::all_of(b.begin() + 6, b.begin() + 104, [](auto v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(b.begin() + 112, b.end(), [](auto v) { return v == 0; }));
  // The page reloads what the device now holds.
  EXPECT_EQ(G().Text(1, 1), "0.0.0.0");
  EXPECT_FALSE(page.IsModified());
}

// One bad cell refuses the paste: in "4\t10.0.0" the station is valid, yet the mask stays 0. Lines
// may end in "\r\n" or "\n", and each fills the next row from the current cell.
TEST_F(Relay, PasteIsCheckedLikeTyping) {
  OpenPage();
  G().GotoCell(0, 0);
  EXPECT_FALSE(G().PasteText("300\t10.0.0.1\n"));
  EXPECT_EQ(G().Text(0, 0), "");
  EXPECT_FALSE(G().PasteText("4\t10.0.0\n"));
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_TRUE(G().PasteText("4\t10.0.0.1\r\n5\t10.0.0.2\n"));
  EXPECT_EQ(G().Text(1, 1), "10.0.0.2");
  EXPECT_EQ(page.Mask(0), CRelayDlg::kTableChanged);
}

TEST_F(Relay, KeysCutAndTabInTheEditableGridOnly) {
  OpenPage(kSlave, 0x0155, Block9({{1, {1, 0, 0, 10}}, {2, {2, 0, 0, 10}}}));
  // Any key reported to the editable grid marks the page as modified, even one that changes no
  // text.
  G().KeyPressed();  // an arrow key
  EXPECT_TRUE(page.IsModified());
  // The range is column 0 to column 1 of row 0. The cut text has a tab between cells and "\r\n"
  // after the row, a form that PasteText accepts.
  EXPECT_EQ(G().CutCells(0, 0, 1, 0), "1\t10.0.0.1\r\n");
  EXPECT_EQ(G().Text(0, 0), "");
  EXPECT_EQ(G().Text(1, 0), "");
  G().GotoCell(1, 3);
  G().KeyDown(fw::kKeyTab);
  EXPECT_EQ(G().CurrentColumn(), 0);
  EXPECT_EQ(G().CurrentRow(), 4);

  Relay::TearDown();
  gwtest::GatewayPageFixture<CRelayDlg> locked;
  locked.Open(0x0000, 0x0155, {{9, Block9({{1, {1, 0, 0, 10}}})}});
  locked.page.OnInitDialog();
  // With the grid locked, the same calls must leave both the cells and the modified state as they
  // were.
  locked.page.Grid().KeyPressed();
  EXPECT_EQ(locked.page.Grid().CutCells(0, 0, 1, 0), "");
  EXPECT_EQ(locked.page.Grid().Text(0, 0), "1");
  EXPECT_FALSE(locked.page.Grid().PasteText("5\t10.0.0.5"));
  EXPECT_FALSE(locked.page.IsModified());
}

// Apply writes only when the mask is set. OnQuerySiblings sets it without any edit, so the second
// Apply sends the loaded table back unchanged.
TEST_F(Relay, UnchangedTableWritesNothingAndRefreshWritesAll) {
  OpenPage(kSlave, 0x0155, Block9({{1, {1, 0, 0, 10}}}));
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  const Bytes b = AppliedBlock9();
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(Bytes(b.begin() + 104, b.begin() + 108), (Bytes{1, 0, 0, 10}));
}

// The link is made to fail only after the edit. OnApply still returns true, so the failure shows
// only in the message boxes: the link's own in the harness UI and the page's in its site.
TEST_F(Relay, LinkThatDoesNotOpenIsToldAndNothingIsWritten) {
  OpenPage();
  Type(0, 0, "1");
  h.link.openResult = -1;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(h.ui.boxes.size(), 1u);  // the link's own 904 first
  EXPECT_EQ(BoxIds(), std::vector<int>{gw::IDS_GW_COMM_ERROR});
  EXPECT_EQ(site.boxes[0].text, "Communication error");
  EXPECT_EQ(G().Text(0, 0), "");  // reloaded from the record
}

}  // namespace
