// The older "Data Exchange" page on a firmware 1.90 device: block 3 loaded
// into the page, one bit per host address, the check box switching the
// host controls, the refresh, and the parameter template.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/data_exchange_page.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fw::CDataExchDlg;
using fwtest::Bytes;

// Block 3 as the device holds it: enabled, addresses 100..400, hosts 10.0.0.1..4.
Bytes DeviceBlock3() {
  // Big-endian layout: change mask at 0, enable word at 4, four 16-bit addresses from 8 and four
  // 32-bit host addresses from 16. The mask stays zero, so a test can take this block as the
  // expected write and fill in only what it changed.
  Bytes b(32, 0);
  fw::PutBE16(b.data() + 4, 1);
  for (int k = 0; k < 4; ++k) {
    fw::PutBE16(b.data() + 8 + 2 * k, static_cast<std::uint16_t>(100 * (k + 1)));
    fw::PutBE32(b.data() + 16 + 4 * k, 0x0A000001u + k);
  }
  return b;
}

struct DataExchangePage : ::testing::Test, fwtest::PageHarness<CDataExchDlg> {

  void SetUp() override {
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0190);
    device.blocks[3] = DeviceBlock3();
    ASSERT_TRUE(OpenPage(device));
  }
  // The payload of each block 3 write request sent.
  std::vector<Bytes> Writes() const { return fwtest::WritePayloads(h.link, 3); }
  // True only when all four controls are in the expected state, so HostControlsEnabled(false)
  // means that every one is disabled, not merely that some are.
  bool HostControlsEnabled(bool expected) const {
    for (int k = 0; k < 4; ++k)
      if (page.IsControlEnabled(CDataExchDlg::IDC_HOST_IP1 + k) != expected) return false;
    return true;
  }
};

TEST_F(DataExchangePage, LoadsBlock3WithAddressesInDecimalAndNothingModified) {
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.m_commAddress, (std::array<std::string, 4>{"100", "200", "300", "400"}));
  EXPECT_EQ(page.m_hostIp, (std::array<std::uint32_t, 4>{0x0A000001, 0x0A000002, 0x0A000003, 0x0A000004}));
  EXPECT_TRUE(page.IsControlEnabled(CDataExchDlg::IDC_ENABLE));
  EXPECT_TRUE(HostControlsEnabled(true));
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_FALSE(page.IsModified());
  EXPECT_GE(site.loads, 1);
}

TEST_F(DataExchangePage, EachHostSetsItsOwnBitAndApplySendsEveryField) {
  struct Case { int host; std::uint32_t mask; };
  // Host k has bit 30 - k, so the masks are 0x40000000 shifted right by k; the bit above them,
  // 0x80000000, belongs to the enable box.
  for (const Case c : {Case{0, 0x40000000}, Case{1, 0x20000000}, Case{2, 0x10000000}, Case{3, 0x08000000}}) {
    SCOPED_TRACE(c.host);
    // Writes() collects from all recorded requests, so the earlier rounds' writes have to go
    // before one write can be expected.
    h.link.sentRequests.clear();
    page.m_hostIp[c.host] = 0xC0A80101;
    page.OnHostIpChanged(c.host);
    EXPECT_EQ(page.Mask(0), c.mask);
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(page.OnApply());
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    Bytes expected = DeviceBlock3();
    // The rounds share one device, which keeps the hosts written before. In the round for host 2,
    // hosts 0 to 2 already hold the new address while the mask names host 2 alone.
    for (int k = 0; k <= c.host; ++k) fw::PutBE32(expected.data() + 16 + 4 * k, 0xC0A80101);
    fw::PutBE32(expected.data(), c.mask);
    EXPECT_EQ(writes[0], expected);
    // Reloaded from the read-back, masks cleared.
    EXPECT_EQ(page.Mask(0), 0u);
    EXPECT_EQ(page.m_hostIp[c.host], 0xC0A80101u);
  }
}

TEST_F(DataExchangePage, ClearedBoxDisablesHostsButTheirAddressesAreStillSent) {
  page.m_enable = false;
  page.OnEnableClicked();
  EXPECT_TRUE(HostControlsEnabled(false));
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Only the enable word and the mask differ from the device's block; the host addresses go out
  // unchanged although their controls are disabled.
  Bytes expected = DeviceBlock3();
  fw::PutBE16(expected.data() + 4, 0);
  fw::PutBE32(expected.data(), 0x80000000);
  EXPECT_EQ(writes[0], expected);
  // The reload keeps them disabled; checking again enables them.
  EXPECT_TRUE(HostControlsEnabled(false));
  page.m_enable = true;
  page.OnEnableClicked();
  EXPECT_TRUE(HostControlsEnabled(true));
}

TEST_F(DataExchangePage, RefreshMarksEveryFieldAndTheNextApplySendsThem) {
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.IsModified());
  // The enable bit 0x80000000 and the four host bits 0x40000000 to 0x08000000 together.
  EXPECT_EQ(page.Mask(0), 0xF8000000u);
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0xF8000000u);
}

TEST_F(DataExchangePage, TemplateTakesTheValuesAtOnceAndItsWorkBlockHasNoMask) {
  fw::NodeRecord& tmpl = h.nodes()[fw::NodeTable::kTemplateIndex];
  // Block() gives access to the record's own bytes: the copy below fills the template, and the
  // same variable later shows what StoreToRecord put there.
  auto own = tmpl.Block(3);
  const Bytes device = DeviceBlock3();
  std::copy(device.begin(), device.end(), own.begin());
  // The template must be the current node before LoadFromRecord, or the page would load and store
  // the device's record instead.
  h.nodes().SetCurrentIndex(fw::NodeTable::kTemplateIndex);
  page.LoadFromRecord();
  page.m_hostIp[1] = 0x0B0B0B0B;
  page.OnHostIpChanged(1);
  ASSERT_TRUE(page.StoreToRecord());
  auto work = h.protocol().WorkRecord().Block(3);
  // The change bit stays in the page's mask (checked at the end) but is not put into the work
  // block. Host 1's address is at 16 + 4 * 1 = 20 and its 16-bit address at 8 + 2 * 1 = 10.
  EXPECT_EQ(fw::GetBE32(work.data()), 0u);
  EXPECT_EQ(fw::GetBE32(own.data() + 20), 0x0B0B0B0Bu);
  EXPECT_EQ(fw::GetBE16(own.data() + 10), 200u);  // the address goes back as shown
  EXPECT_EQ(page.Mask(0), 0x20000000u);
}

}  // namespace
