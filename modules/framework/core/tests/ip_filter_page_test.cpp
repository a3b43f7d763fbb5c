// The IP Filter page on a KQ-40 document core with a scripted device.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using fw::CIPFilterDlg;
using fwtest::Bytes;

// The harness is declared before the page, and members are destroyed in reverse order, so the
// document outlives the page that was given a pointer to it.
struct IpFilterFixture : ::testing::Test {
  fwtest::Harness h;
  fwtest::FakePageSite site;
  CIPFilterDlg page;

  // Block 6 as the device holds it: filter off, entry n = 10.0.0.n/255.255.255.(n).
  void SetUp() override {
    auto device = fwtest::Kq40Device(1, 0x7F000002);
    // The 72 bytes are the change mask at 0, the switch word at 4, eight addresses from 8 and
    // eight netmasks from 40. Index 7 therefore holds an address ending in 8 and a netmask ending
    // in 7.
    Bytes block(72, 0);
    for (int i = 0; i < 8; ++i) {
      fw::PutBE32(block.data() + 8 + 4 * i, 0x0A000001 + i);
      fw::PutBE32(block.data() + 40 + 4 * i, 0xFFFFFF00 + i);
    }
    device.blocks[6] = block;
    h.link.devices = {device};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    // Forgets the requests of the search and of opening the node, so that each test sees only
    // those it causes itself.
    h.link.sentRequests.clear();
  }
  // The one block 6 write of the last Apply.
  Bytes Written() const {
    std::vector<Bytes> writes;
    for (const Bytes& r : h.link.sentRequests)
      if (fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdWrite) writes.push_back(r);
    EXPECT_EQ(writes.size(), 1u);
    // The expectation above records a failure but does not leave the function, so the empty case
    // must return before writes[0] is read.
    if (writes.empty()) return {};
    EXPECT_EQ(fw::RequestHeader::FromBytes(writes[0].data()).BlockId(), 6);
    return Bytes(writes[0].begin() + fw::RequestHeader::kSize, writes[0].end());
  }
};

TEST_F(IpFilterFixture, DisabledFilterGreysTheEntriesButLoadsAndWritesThemAll) {
  EXPECT_FALSE(page.m_enable);
  EXPECT_EQ(page.m_address[2], 0x0A000003u);
  EXPECT_EQ(page.m_netmask[7], 0xFFFFFF07u);
  EXPECT_TRUE(page.IsControlEnabled(CIPFilterDlg::IDC_ENABLE_FILTER));
  for (int n = 1; n <= 8; ++n) {
    EXPECT_FALSE(page.IsControlEnabled(CIPFilterDlg::AddressControl(n))) << n;
    EXPECT_FALSE(page.IsControlEnabled(CIPFilterDlg::NetmaskControl(n))) << n;
  }
  EXPECT_FALSE(page.IsModified());
  EXPECT_TRUE(page.OnApply());  // untouched: nothing goes out
  EXPECT_TRUE(h.link.sentRequests.empty());

  // The test plays the control's part: it sets the value first and then calls the handler, which
  // reads the new state.
  page.m_enable = true;
  page.OnEnableClicked();
  EXPECT_TRUE(page.IsModified());
  EXPECT_TRUE(page.IsControlEnabled(CIPFilterDlg::NetmaskControl(8)));
  EXPECT_TRUE(page.OnApply());
  const Bytes block = Written();
  ASSERT_EQ(block.size(), 72u);
  // Only the switch's bit is set in the mask, yet the block carries the unchanged addresses and
  // netmasks too, as the checks at 8 and 68 show.
  EXPECT_EQ(fw::GetBE32(block.data()), 0x80000000u);
  EXPECT_EQ(fw::GetBE16(block.data() + 4), 1);
  EXPECT_EQ(fw::GetBE16(block.data() + 6), 0);
  EXPECT_EQ(fw::GetBE32(block.data() + 8), 0x0A000001u);
  EXPECT_EQ(fw::GetBE32(block.data() + 68), 0xFFFFFF07u);
  // Reloaded from the device after the write.
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_TRUE(page.IsControlEnabled(CIPFilterDlg::AddressControl(1)));
}

// Entry n has the bit 0x80000000 >> n, so entry 1 gives 0x40000000 and entry 8 gives 0x00800000.
// The mask equals that single bit in every round, which also shows that the Apply before it
// cleared its own bit.
TEST_F(IpFilterFixture, EachEntrySetsItsOwnBitAndTheWholeBlockGoesOut) {
  struct Case { int entry; std::uint32_t bit; };
  const Case cases[] = {{1, 0x40000000}, {3, 0x10000000}, {8, 0x00800000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    h.link.sentRequests.clear();
    page.m_netmask[c.entry - 1] = 0xFFFF0000;
    page.OnEntryChanged(c.entry);
    EXPECT_TRUE(page.OnApply());
    const Bytes block = Written();
    ASSERT_EQ(block.size(), 72u);
    EXPECT_EQ(fw::GetBE32(block.data()), c.bit);
    EXPECT_EQ(fw::GetBE32(block.data() + 40 + 4 * (c.entry - 1)), 0xFFFF0000u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fw::GetBE32(block.data() + 8 + 4 * i), 0x0A000001u + i);
  }
}

TEST_F(IpFilterFixture, RefreshMarksTheSwitchAndEveryEntry) {
  // Byte 5 is the low byte of the big-endian switch word at 4. It is changed in the held record,
  // not on the device, and the page picks it up on the refresh.
  h.nodes().Current()->Block(6)[5] = 1;  // an imported record with the filter on
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.m_enable);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), CIPFilterDlg::kAllFields);
  EXPECT_TRUE(page.OnApply());
  // Nine bits from the top: the switch and the eight entries.
  EXPECT_EQ(fw::GetBE32(Written().data()), 0xFF800000u);
}

}  // namespace
