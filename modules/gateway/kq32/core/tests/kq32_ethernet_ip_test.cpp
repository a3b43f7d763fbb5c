// The EtherNet/IP page on a scripted KQ-32: block 12's fields in the three
// grids, the editing rule, the cell checks and the write of the changed
// connections under their bits.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/gateway/kq32/core/ethernet_ip_page.h"
#include "modules/gateway/kq32/core/tests/support/kq32_harness.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"

namespace {

using kq32::CEthernetIPDlg;
using kq32::MyCug4;
using kq32::MyCug4_1;
using kq32test::Bytes;

// Block 12's fields are stored low byte first: 300 = 0x012C becomes 2C 01. Its change mask, and
// the words set in blocks 0 and 11, are big-endian, so the fw::PutBE16 and GetBE32 helpers do not
// fit these fields.
void Le16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Le32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Four connections written out by hand: connection c (0-3) to
// 192.168.1.(10+c), tick code c+2, 10(c+1) ticks, triggers cyclic, change
// of state, application object, cyclic; instances 100+c, 150+c, 200+c of
// 8 and 16 units of two bytes; the bytes no page uses hold marks.
Bytes Block12() {
  // Layout: change mask in bytes 0-3, marks in 4-7, four 4-byte addresses from 8, four 12-byte
  // parameter records from 24 and four 28-byte instance records from 72, which end at 184.
  Bytes b(184, 0);
  b[4] = 0xDE, b[5] = 0xAD, b[6] = 0xBE, b[7] = 0xEF;
  const std::uint8_t triggers[] = {0x00, 0x10, 0x20, 0x00};
  for (std::size_t c = 0; c < 4; ++c) {
    // Connection 3 is c = 2, so its address is at 16, its parameters at 48 and its instances at
    // 128; the write tests below use these offsets directly.
    const std::size_t ip = 8 + 4 * c, p = 24 + 12 * c, i = 72 + 28 * c;
    b[ip] = 192, b[ip + 1] = 168, b[ip + 2] = 1, b[ip + 3] = static_cast<std::uint8_t>(10 + c);
    // The tick code is a power of two in milliseconds: c = 1 stores code 3, an 8 ms tick, and 20
    // ticks, which the grid shows as a time-out of 160.
    b[p] = static_cast<std::uint8_t>(c + 2);
    b[p + 1] = static_cast<std::uint8_t>(10 * (c + 1));
    b[p + 2] = 0x77;
    b[p + 3] = triggers[c];
    Le32(b, p + 4, static_cast<std::uint32_t>(10000 + c));
    Le32(b, p + 8, static_cast<std::uint32_t>(20000 + c));
    Le16(b, i, static_cast<std::uint16_t>(100 + c));
    Le16(b, i + 2, 8);
    Le16(b, i + 4, static_cast<std::uint16_t>(150 + c));
    Le16(b, i + 6, 16);
    // The width code stands in four bytes of the record, and a width edit must change all of them
    // together. Code 1 shows as "2 Bytes".
    b[i + 8] = b[i + 9] = b[i + 24] = b[i + 25] = 1;
    Le16(b, i + 10, static_cast<std::uint16_t>(200 + c));
    b[i + 12] = 0x31, b[i + 13] = 0x32, b[i + 14] = 0x33, b[i + 15] = 0x34;
    // The four values at 16-23 are what the status grid shows, so they differ from the instance
    // values above to expose a mixed-up offset.
    Le16(b, i + 16, static_cast<std::uint16_t>(300 + c));
    Le16(b, i + 18, 4);
    Le16(b, i + 20, static_cast<std::uint16_t>(400 + c));
    Le16(b, i + 22, 6);
    b[i + 26] = 0x41, b[i + 27] = 0x42;
  }
  return b;
}

// The page is declared last and so destroyed first, while the document and the sites it was given
// pointers to still exist.
struct EipPage {
  kq32test::Kq32Harness h;
  fwtest::FakePageSite site;
  fwtest::FakeGridSite paramsSite, instancesSite;
  CEthernetIPDlg page;

  // A serial slave speaking EtherNet/IP unless told otherwise.
  explicit EipPage(std::uint16_t serialWord = 0x0501, std::uint16_t appProtocol = 2,
                   Bytes block12 = Block12()) {
    // The blocks are changed before the device is handed to the link, because the search and the
    // open fill the node's record from it and OnInitDialog fills the grids from that record.
    fwtest::FakeDevice d = kq32test::Gateway32(1);
    fw::PutBE16(d.blocks[11].data() + 12, serialWord);
    fw::PutBE16(d.blocks[0].data() + 60, appProtocol);
    d.blocks[12] = std::move(block12);
    h.link.devices = {d};
    h.FindAndChoose(0);
    EXPECT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.Parameters().SetSite(&paramsSite);
    page.Instances().SetSite(&instancesSite);
    page.OnInitDialog();
  }
  std::vector<Bytes> Block12Writes() const {
    std::vector<Bytes> writes;
    // A request carries its command at byte 8 and the block number at byte 16, both big-endian.
    // The data follows the 36-byte header, so each returned block begins with its change mask.
    for (const Bytes& r : h.link.sentRequests)
      if (fw::GetBE16(r.data() + 8) == fw::kCmdWrite && fw::GetBE16(r.data() + 16) == 12)
        writes.emplace_back(r.begin() + 36, r.end());
    return writes;
  }
};

// Typed into a text cell and committed.
bool Type(fw::GridModel& grid, int column, int row, const std::string& text) {
  // False comes back in two cases: the click opened no editor, as on a locked grid, or a cell
  // check refused the text and the editor stays open.
  grid.LeftClick(column, row, true);
  if (!grid.Editing()) return false;
  return grid.FinishEdit(text);
}

TEST(Kq32EthernetIp, TheGridsShowBlock12) {
  EipPage p;
  MyCug4& g = p.page.Parameters();
  MyCug4_1& i = p.page.Instances();
  kq32::MyCug4_2& s = p.page.Statuses();
  EXPECT_TRUE(p.page.GridsEditable());
  // Row 1 is the second connection, c = 1 in Block12().
  const std::vector<std::string> params = {"192.168.1.11", "8", "20", "160", "Change of State",
                                           "10001", "20001"};
  for (int c = 0; c < MyCug4::kColumns; ++c) EXPECT_EQ(g.Text(c, 1), params[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(g.Text(MyCug4::kTrigger, 2), "Application Object");
  EXPECT_EQ(g.Text(MyCug4::kTimetick, 0), "4");
  const std::vector<std::string> instances = {"101", "8", "151", "16", "2 Bytes", "201"};
  for (int c = 0; c < MyCug4_1::kColumns; ++c) EXPECT_EQ(i.Text(c, 1), instances[static_cast<std::size_t>(c)]) << c;
  const std::vector<std::string> statuses = {"301", "4", "401", "6"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(s.Text(c, 1), statuses[static_cast<std::size_t>(c)]) << c;
  // Headings and widths as the page lays them out.
  EXPECT_EQ(g.Heading(6).text, "T->0 RPI");
  EXPECT_EQ(g.ColumnWidth(4), 125);
  EXPECT_EQ(i.Heading(5).text, "Config Instance");
  EXPECT_EQ(g.sideWidth, 23);
  // The sixteen choices are codes 0 to 15, and the last is 2^15 = 32768.
  EXPECT_EQ(g.Cell(MyCug4::kTimetick, 0).options.size(), 16u);
  EXPECT_EQ(g.Cell(MyCug4::kTimetick, 0).options.back(), "32768");
  // Filling the grids must not count as an edit, or an untouched page would write on Apply.
  EXPECT_FALSE(p.page.IsModified());
  EXPECT_EQ(p.page.Mask(0), 0u);
}

TEST(Kq32EthernetIp, OnlyASerialSlaveSpeakingEtherNetIpMayEdit) {
  struct Case {
    std::uint16_t serialWord, appProtocol;
    bool editable;
  };
  // Both conditions are needed: the serial word in block 11 and protocol 2 in block 0. The four
  // cases cover each combination of the two values used.
  for (const Case c : {Case{0x0501, 2, true}, Case{0x0101, 2, false}, Case{0x0501, 1, false},
                       Case{0x0101, 1, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.serialWord << " protocol " << c.appProtocol);
    EipPage p(c.serialWord, c.appProtocol);
    MyCug4& g = p.page.Parameters();
    EXPECT_EQ(p.page.GridsEditable(), c.editable);
    EXPECT_EQ(p.page.Instances().IsEditable(), c.editable);
    if (c.editable) continue;
    // No click, key or list changes a cell of a locked grid.
    g.LeftClick(MyCug4::kDestIp, 0, true);
    EXPECT_FALSE(g.Editing());
    g.GotoCell(MyCug4::kTimeoutTick, 0);
    g.CharTyped('7');
    EXPECT_FALSE(g.Editing());
    g.DropListSelected(MyCug4::kTrigger, 0, "Application Object");
    p.page.Instances().DropListSelected(MyCug4_1::kWidth, 0, "1 Byte");
    EXPECT_EQ(g.Text(MyCug4::kTrigger, 0), "Cyclic");
    EXPECT_EQ(p.page.Instances().Text(MyCug4_1::kWidth, 0), "2 Bytes");
    EXPECT_EQ(g.Cell(MyCug4::kDestIp, 0).textColour, (fw::Rgb{172, 168, 153}));
    EXPECT_FALSE(p.page.IsModified());
    // Apply on a locked page still reports success; the proof that nothing was sent is the empty
    // list of writes.
    EXPECT_TRUE(p.page.OnApply());
    EXPECT_TRUE(p.Block12Writes().empty());
  }
}

TEST(Kq32EthernetIp, CellChecksRefuseWithTheirMessages) {
  struct Case {
    bool instances;
    int column;
    const char* text;
    int message;  // 0: accepted
  };
  // Limits are tried on both sides where it matters: 255 is the largest tick count one byte holds,
  // and 4294967296 is one more than 32 bits hold. An In Size of 257 gives 959 although 257 * 2 =
  // 514 also passes 511 bytes, so the unit limit is checked before the product.
  const Case cases[] = {
      {false, MyCug4::kDestIp, "1.2.3", 945},
      {false, MyCug4::kDestIp, "1.2.3.4.5", 945},
      {false, MyCug4::kDestIp, "10.0.0.300", 0},
      {false, MyCug4::kTimeoutTick, "256", 957},
      {false, MyCug4::kTimeoutTick, "255", 0},
      {false, MyCug4::kOtRpi, "4999", 955},
      {false, MyCug4::kToRpi, "4294967296", 955},
      {false, MyCug4::kOtRpi, "4294967295", 0},
      {true, MyCug4_1::kInInstance, "0", 958},
      {true, MyCug4_1::kConfigInstance, "65536", 958},
      {true, MyCug4_1::kOutInstance, "65535", 0},
      {true, MyCug4_1::kInSize, "257", 959},
      {true, MyCug4_1::kInSize, "256", 974},  // 512 bytes at two bytes a unit
      {true, MyCug4_1::kOutSize, "255", 0},   // 510
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh page for each case keeps an earlier edit out of the mask and an earlier message out
    // of the boxes.
    EipPage p;
    // The two grids have different types, so both arms are cast to the shared base to give the
    // conditional one type.
    fw::GridModel& grid = c.instances ? static_cast<fw::GridModel&>(p.page.Instances())
                                      : static_cast<fw::GridModel&>(p.page.Parameters());
    fwtest::FakeGridSite& site = c.instances ? p.instancesSite : p.paramsSite;
    const std::string before = grid.Text(c.column, 0);
    const bool ended = Type(grid, c.column, 0, c.text);
    EXPECT_EQ(ended, c.message == 0);
    if (c.message == 0) {
      EXPECT_TRUE(site.boxes.empty());
      EXPECT_EQ(grid.Text(c.column, 0), c.text);
      // Row 0 owns the top bit of the mask, and each following row the next bit down.
      EXPECT_EQ(p.page.Mask(0), 0x80000000u);
    } else {
      ASSERT_EQ(site.boxes.size(), 1u);
      EXPECT_EQ(site.boxes[0].id, c.message);
      EXPECT_EQ(site.editorText, before);  // the previous text back, still editing
      EXPECT_TRUE(grid.Editing());
      EXPECT_EQ(p.page.Mask(0), 0u);
    }
  }
  EipPage p;
  // The texts are compared letter for letter, so a change of wording in the page's table has to be
  // made here too.
  EXPECT_EQ(kq32::EthernetIpText(974), "{In|Out} Size * Width range must in [0-511] Bytes");
  EXPECT_EQ(kq32::EthernetIpText(958), "Instance code rang in [1-65535]");
}

TEST(Kq32EthernetIp, AWiderWidthThatOverfillsASizeIsRefused) {
  EipPage p;
  MyCug4_1& g = p.page.Instances();
  // 200 units fit at two bytes (400) but not at four (800, above 511), so the wider choice is
  // refused and the old width stays. At one byte the total is 200 and the choice is taken.
  ASSERT_TRUE(Type(g, MyCug4_1::kInSize, 1, "200"));
  g.DropListSelected(MyCug4_1::kWidth, 1, "4 Bytes");
  EXPECT_EQ(g.Text(MyCug4_1::kWidth, 1), "2 Bytes");
  ASSERT_EQ(p.instancesSite.boxes.size(), 1u);
  EXPECT_EQ(p.instancesSite.boxes[0].id, 974);
  g.DropListSelected(MyCug4_1::kWidth, 1, "1 Byte");
  EXPECT_EQ(g.Text(MyCug4_1::kWidth, 1), "1 Byte");
  EXPECT_EQ(p.page.Mask(0), 0x40000000u);
}

TEST(Kq32EthernetIp, AnEditOfConnection3WritesItsBytesUnderItsBit) {
  EipPage p;
  MyCug4& g = p.page.Parameters();
  MyCug4_1& i = p.page.Instances();
  const Bytes before = Block12();
  ASSERT_TRUE(Type(g, MyCug4::kDestIp, 2, "10.0.0.300"));
  g.DropListSelected(MyCug4::kTimetick, 2, "32768");
  g.DropListSelected(MyCug4::kTrigger, 2, "Change of State");
  ASSERT_TRUE(Type(g, MyCug4::kOtRpi, 2, "4294967295"));
  // The size is checked at the width then in force, 100 * 2 = 200 bytes. The later change to four
  // bytes checks again: 400 for In and 16 * 4 = 64 for Out, both within 511.
  ASSERT_TRUE(Type(i, MyCug4_1::kInSize, 2, "100"));
  i.DropListSelected(MyCug4_1::kWidth, 2, "4 Bytes");
  // Typing into the computed time-out starts nothing.
  g.GotoCell(MyCug4::kTimeoutMs, 3);
  g.CharTyped('9');
  EXPECT_FALSE(g.Editing());
  // Connection 3 is row 2, so its bit is 0x80000000 >> 2. The key typed in row 3 would have added
  // 0x10000000 had it counted as an edit.
  EXPECT_EQ(p.page.Mask(0), 0x20000000u);
  EXPECT_TRUE(p.page.OnApply());
  EXPECT_TRUE(p.site.boxes.empty());

  const auto writes = p.Block12Writes();
  ASSERT_EQ(writes.size(), 1u);
  // The expected block starts from the original, so the comparison also proves that the marks and
  // the other three connections go out unchanged.
  Bytes expected = before;
  // The mask is big-endian: 0x20000000 is sent as 20 00 00 00.
  expected[0] = 0x20, expected[1] = expected[2] = expected[3] = 0;
  for (std::size_t k = 16; k < 20; ++k) expected[k] = 0xFF;  // 10.0.0.300 does not convert
  expected[48] = 15;                                          // "32768"
  expected[51] = 0x10;                                        // "Change of State"
  for (std::size_t k = 52; k < 56; ++k) expected[k] = 0xFF;  // O->T RPI 4294967295
  expected[128 + 2] = 100, expected[128 + 3] = 0;             // In Size
  for (std::size_t k : {8, 9, 24, 25}) expected[128 + k] = 2;  // "4 Bytes"
  EXPECT_EQ(writes[0], expected);
  // The page shows the node's record again, with the device's merge.
  EXPECT_EQ(g.Text(MyCug4::kDestIp, 2), "255.255.255.255");
  // The tick count was not edited and is still 10 * 3 = 30, so the new tick gives 32768 * 30 =
  // 983040.
  EXPECT_EQ(g.Text(MyCug4::kTimeoutMs, 2), std::to_string(32768 * 30));
  EXPECT_FALSE(p.page.IsModified());
}

TEST(Kq32EthernetIp, CodesOutsideTheTablesShowRawAndGoBackUnchanged) {
  Bytes block = Block12();
  // The fourth connection's records start at 60 and 156.
  const std::size_t p3 = 24 + 36, i3 = 72 + 84;
  block[p3] = 0x20;
  block[p3 + 3] = 0x30;
  for (std::size_t k : {8, 9, 24, 25}) block[i3 + k] = 7;
  EipPage p(0x0501, 2, block);
  MyCug4& g = p.page.Parameters();
  // Code 0x20 lies beyond the sixteen known ticks, so the cell shows it in hex and the time-out,
  // which needs the tick, stays blank.
  EXPECT_EQ(g.Text(MyCug4::kTimetick, 3), "0x20");
  EXPECT_EQ(g.Text(MyCug4::kTrigger, 3), "0x30");
  EXPECT_EQ(g.Text(MyCug4::kTimeoutMs, 3), "");
  EXPECT_EQ(p.page.Instances().Text(MyCug4_1::kWidth, 3), "0x07");
  ASSERT_TRUE(Type(g, MyCug4::kTimeoutTick, 3, "5"));
  EXPECT_TRUE(p.page.OnApply());
  const auto writes = p.Block12Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Just the mask and the tick count may differ: the unknown codes must go back as bytes, not be
  // replaced by a table entry.
  Bytes expected = block;
  expected[0] = 0x10, expected[1] = expected[2] = expected[3] = 0;
  expected[p3 + 1] = 5;
  EXPECT_EQ(writes[0], expected);
}

TEST(Kq32EthernetIp, RefreshMarksAllFourConnections) {
  EipPage p;
  // No cell was edited here; the call alone sets the bits of all four rows, 0x80000000 down to
  // 0x10000000, which add up to 0xF0000000.
  p.page.OnQuerySiblings();
  EXPECT_TRUE(p.page.IsModified());
  EXPECT_EQ(p.page.Mask(0), 0xF0000000u);
}

TEST(Kq32EthernetIp, AFailedWriteAndALinkThatDoesNotOpenAreReported) {
  EipPage silent;
  ASSERT_TRUE(Type(silent.page.Parameters(), MyCug4::kTimeoutTick, 0, "9"));
  // The device is removed after the page has loaded and been edited, so it is the write that meets
  // silence. OnApply still returns true, and the message box is the sign of failure.
  silent.h.link.devices.clear();
  EXPECT_TRUE(silent.page.OnApply());
  ASSERT_EQ(silent.site.boxes.size(), 1u);
  EXPECT_EQ(silent.site.boxes[0].id, 858);
  EXPECT_EQ(silent.site.boxes[0].text, "Modify failed");
  // The page shows the node's values again.
  EXPECT_EQ(silent.page.Parameters().Text(MyCug4::kTimeoutTick, 0), "10");

  EipPage closed;
  ASSERT_TRUE(Type(closed.page.Parameters(), MyCug4::kTimeoutTick, 0, "9"));
  // A link that fails to open gives 855 instead of 858, and no write request is made. Both are
  // numbers from KQ-32's own string table.
  closed.h.link.openResult = -1;
  EXPECT_TRUE(closed.page.OnApply());
  ASSERT_EQ(closed.site.boxes.size(), 1u);
  EXPECT_EQ(closed.site.boxes[0].id, 855);
  EXPECT_TRUE(closed.Block12Writes().empty());
}

// The parameter template keeps what its grids store in its own block 12,
// whatever becomes of the write.
TEST(Kq32EthernetIp, TheTemplateKeepsWhatItsGridsStore) {
  kq32test::Kq32Harness h;
  // The template has no device behind it, so its record is filled directly. The two words make the
  // grids editable, as EipPage's defaults do.
  fw::NodeRecord& tpl = h.nodes()[fw::NodeTable::kTemplateIndex];
  fw::PutBE16(tpl.Block(11).data() + 12, 0x0501);
  fw::PutBE16(tpl.Block(0).data() + 60, 2);
  const Bytes block = Block12();
  std::copy(block.begin(), block.end(), tpl.Block(12).begin());
  h.nodes().SetCurrentIndex(fw::NodeTable::kTemplateIndex);
  fwtest::FakePageSite site;
  CEthernetIPDlg page;
  page.SetDocument(h.doc.get());
  page.SetSite(&site);
  page.OnInitDialog();
  ASSERT_TRUE(page.GridsEditable());
  ASSERT_TRUE(Type(page.Instances(), MyCug4_1::kConfigInstance, 3, "4242"));
  // The result is left unchecked on purpose: the test is about what the template's record holds
  // afterwards.
  page.OnApply();
  const auto held = tpl.Block(12);
  EXPECT_EQ(held[72 + 84 + 10], 0x92);  // 4242 = 0x1092, little-endian
  EXPECT_EQ(held[72 + 84 + 11], 0x10);
  // The copy drops the four mask bytes, so offsets into it are 4 lower: byte 166 of the block is
  // byte 162 here. With the two edited bytes put back, the remainder must equal the original.
  Bytes rest(held.begin() + 4, held.end());
  rest[72 + 84 + 10 - 4] = block[72 + 84 + 10];
  rest[72 + 84 + 11 - 4] = block[72 + 84 + 11];
  EXPECT_EQ(rest, Bytes(block.begin() + 4, block.end()));
}

}  // namespace
