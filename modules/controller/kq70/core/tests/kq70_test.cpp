// KQ-70 on the scripted link: five pages, a block-32 reply of 480 bytes,
// the template position rule of Data Exchange and IP Filter, and the host
// project's bytes with block 0 in its numeric little-endian form.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/request_header.h"
#include "support/document_checks.h"
#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/controller/core/template_document_core.h"
#include "modules/controller/kq70/core/kq70_pages.h"
#include "modules/controller/kq70/core/kq70_profile.h"
#include "support/fake_page_site.h"
#include "support/document_harness.h"
#include "support/fakes.h"
#include "support/page_harness.h"

namespace {

using fwtest::Bytes;

// Block 32 holds 0x40 + i % 7, so none of its bytes is zero: byte 444 is 0x43 (444 % 7 = 3). A
// zero found there after a read was put in by the document and did not come from the device.
fwtest::FakeDevice Module(std::uint8_t macLast, std::uint32_t ip) {
  fwtest::FakeDevice d;
  d.typeCode = 0x6151;
  d.mac = {0x00, 0x18, 0x23, 0x70, 0x00, macLast};
  d.ip = ip;
  d.firmware = 0x0110;
  d.BlockBytes(0);
  d.blocks[6] = Bytes(72, 0);
  Bytes b32(492);
  for (std::size_t i = 0; i < b32.size(); ++i) b32[i] = static_cast<std::uint8_t>(0x40 + i % 7);
  d.blocks[32] = b32;
  return d;
}

// Renew puts a fresh document on the same profile in place of the old one; the state test loads
// into it what the earlier document stored.
struct Kq70Harness : fwtest::DocumentHarness<ctl::TemplateDocumentCore> {
  Kq70Harness() { Renew(); }
  void Renew() { Make(kq70::Profile()); }
};

// KQ-70's page rules carry no condition, so a single firmware number is enough to check them.
TEST(Kq70Pages, FivePagesForEveryNode) {
  const auto entries = fw::PageSet(kq70::PageRules(), {110, 0});
  std::vector<std::pair<int, std::string>> got;
  for (const auto& e : entries) got.emplace_back(e.dialogId, e.caption);
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{600, "Overview"},
                                                             {601, "Basic"},
                                                             {652, "Data Exchange"},
                                                             {605, "IP Filter"},
                                                             {606, "Security"}}));
}

// Runs both sides of the limit in the profile: 480 bytes is the shortest block-32 reply taken, 479
// is refused. The 444 block bytes in a 480-byte reply follow 36 others.
TEST(Kq70Read, ReadsThreeBlocksAndTakesA480ByteBlock32ReplyWithItsTailZero) {
  for (std::size_t replyBytes : {480u, 479u}) {
    Kq70Harness h;
    h.link.devices = {Module(1, 0x7F000002)};
    h.link.tamper = [replyBytes](Bytes& r, int) {
      const auto header = fw::RequestHeader::FromBytes(r.data());
      // Only the successful replies for block 32 are cut. The search and blocks 0 and 6 pass
      // whole, so a failed open comes from block 32.
      if (header.CommandOrStatus() == fw::kStatusReadOk && header.BlockId() == 32) r.resize(replyBytes);
    };
    h.doc->SearchModules();
    ASSERT_EQ(h.nodes().Count(), 1);
    const bool opened = h.doc->OpenNode(0);
    if (replyBytes == 479) {
      EXPECT_FALSE(opened);
      continue;
    }
    ASSERT_TRUE(opened);
    std::vector<int> blocks;
    // The search's requests are in the log too; only reads count here, in the order they were
    // sent.
    for (const Bytes& r : h.link.sentRequests)
      if (fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdRead)
        blocks.push_back(fw::RequestHeader::FromBytes(r.data()).BlockId());
    EXPECT_EQ(blocks, (std::vector<int>{0, 6, 32}));
    const auto b32 = h.nodes()[0].Block(32);
    ASSERT_EQ(b32.size(), 492u);
    // The first 444 bytes must be the device's own. The last 48 (492 - 444) must be zero although
    // the device holds non-zero bytes there.
    for (std::size_t i = 0; i < 444; ++i) ASSERT_EQ(b32[i], 0x40 + i % 7) << i;
    EXPECT_EQ(Bytes(b32.begin() + 444, b32.end()), Bytes(48, 0));
  }
}

// A page on node 0 of one module; AtTemplate puts a copy at position 254.
template <typename Page>
struct OnNode {
  // The page is given pointers to the document and the site, so both are declared before it and
  // are destroyed after it.
  Kq70Harness h;
  fwtest::FakePageSite site;
  Page page;
  OnNode() {
    h.link.devices = {Module(1, 0x7F000002)};
    h.doc->SearchModules();
    // EXPECT and not ASSERT, because a failed ASSERT returns from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
  }
  // The template is no device found by a search: no device answers for it.
  void AtTemplate() {
    // Call this before OnInitDialog, so that the page starts on the template's record. That record
    // begins as a copy of what node 0 read, and index 254 is what the pages' StoreToRecord tests
    // for.
    h.nodes()[254] = h.nodes()[0];
    h.nodes()[254].header.SetMac({0, 0, 0, 0, 0, 0});
    h.nodes().SetCurrentIndex(254);
  }
};

TEST(Kq70DataExchange, AtTheTemplateTheBlockGoesWithoutMaskAndTheRecordHoldsTheValues) {
  OnNode<kq70::CDataExch1Dlg> p;
  p.AtTemplate();
  p.page.OnInitDialog();
  p.h.link.sentRequests.clear();
  // The test plays the user: it sets the control's field first, then calls the handler that a
  // click would reach.
  p.page.m_enable = false;
  p.page.OnEnableClicked();
  p.page.m_condition = 2;
  p.page.OnConditionChanged();
  ASSERT_TRUE(p.page.OnApply());
  // Sent all the same; nothing answers for the template, so its five tries
  // end in "Modify failed" and the record keeps what was entered.
  const auto writes = fwtest::WritePayloads(p.h.link, 32);
  ASSERT_EQ(writes.size(), 5u);
  ASSERT_EQ(writes[0].size(), 492u);
  ASSERT_EQ(p.site.boxes.size(), 1u);
  EXPECT_EQ(p.site.boxes[0].text, "Modify failed");
  // Mask 0, not enabled, "Always Enable" (2).
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 2}));
  const auto own = p.h.nodes()[254].Block(32);
  // The copied record held 0x44, 0x45, 0x46, 0x40 here, so these values show that Apply's bytes
  // reached the template's own record. The copy starts at 4 and leaves the record's mask bytes
  // alone.
  EXPECT_EQ(Bytes(own.begin() + 4, own.begin() + 8), (Bytes{0, 0, 0, 2}));
  // Slots 8-23 go out as zeros; the template's record holds them so too.
  EXPECT_EQ(Bytes(own.begin() + 12 + 32, own.begin() + 108), Bytes(64, 0));
  // The entries' address kinds went into the work record only.
  const auto device = p.h.nodes()[0].Block(32);
  // The copy into the template's record ends before byte 444, so from there on it still equals
  // node 0, while the block sent does not.
  EXPECT_EQ(Bytes(own.begin() + 444, own.end()), Bytes(device.begin() + 444, device.end()));
  EXPECT_NE(Bytes(writes[0].begin() + 444, writes[0].end()), Bytes(device.begin() + 444, device.end()));
}

TEST(Kq70DataExchange, AtANodeTheMaskGoesAndTheRecordWaitsForTheReadBack) {
  OnNode<kq70::CDataExch1Dlg> p;
  p.page.OnInitDialog();
  // Widths of the table's nine columns, the slave kind's 70 instead of 80.
  std::vector<int> widths;
  // Read after OnInitDialog, since the override sets its column width only once the base class has
  // run.
  for (int c = 0; c < 9; ++c) widths.push_back(p.page.Grid().ColumnWidth(c));
  EXPECT_EQ(widths, (std::vector<int>{55, 60, 105, 65, 45, 20, 70, 70, 65}));
  // The enable box switches only the condition (no Import or Export).
  p.page.m_enable = false;
  p.page.OnEnableClicked();
  // The box itself must stay enabled: if it were switched off with the condition, nobody could
  // tick it again.
  EXPECT_FALSE(p.page.IsControlEnabled(kq70::CDataExch1Dlg::IDC_CONDITION));
  EXPECT_TRUE(p.page.IsControlEnabled(kq70::CDataExch1Dlg::IDC_ENABLE));
  p.page.m_enable = true;
  p.page.OnEnableClicked();
  EXPECT_TRUE(p.page.IsControlEnabled(kq70::CDataExch1Dlg::IDC_CONDITION));
  p.h.link.sentRequests.clear();
  p.page.m_condition = 2;
  p.page.OnConditionChanged();
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = fwtest::WritePayloads(p.h.link, 32);
  ASSERT_EQ(writes.size(), 1u);
  // The enable bit and the condition's.
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 4), (Bytes{0xC0, 0, 0, 0}));
  EXPECT_TRUE(p.site.boxes.empty());
}

// The same rule on block 6, where the copy runs from byte 4 to the block's end at 72.
TEST(Kq70IpFilter, AtTheTemplateTheBlockGoesWithoutMaskAndTheRecordHoldsTheValues) {
  OnNode<kq70::CIPFilterDlg> p;
  p.AtTemplate();
  p.page.OnInitDialog();
  p.h.link.sentRequests.clear();
  p.page.m_enable = true;
  p.page.OnEnableClicked();
  p.page.m_address[0] = 0x0A000001;
  p.page.m_netmask[0] = 0x0A0000FE;
  p.page.OnEntryChanged(1);
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = fwtest::WritePayloads(p.h.link, 6);
  ASSERT_EQ(writes.size(), 5u);
  Bytes expected(72, 0);
  expected[5] = 1;
  const Bytes begin1 = {10, 0, 0, 1}, end1 = {10, 0, 0, 254};
  std::copy(begin1.begin(), begin1.end(), expected.begin() + 8);
  std::copy(end1.begin(), end1.end(), expected.begin() + 40);
  // Bytes 0 to 3 are zero here as well, which is the missing change mask. Each of the five tries
  // should carry this block; the first is compared.
  EXPECT_EQ(writes[0], expected);
  const auto own = p.h.nodes()[254].Block(6);
  // Compared from byte 4, because the mask is not part of what the record takes over.
  EXPECT_EQ(Bytes(own.begin() + 4, own.end()), Bytes(expected.begin() + 4, expected.end()));
}

// Block 0 of a node as the device holds it (big-endian numbers).
Bytes Block0(const char* name, std::uint8_t last) {
  // The fields lie at 0 (mask), 4 (name), 36 (three addresses), 48 (eight password bytes) and 56
  // (four words). The mask's four bytes all differ, so a wrong byte order shows.
  Bytes b(64, 0);
  b[0] = 0x12; b[1] = 0x34; b[2] = 0x56; b[3] = 0x78;
  std::memcpy(b.data() + 4, name, std::strlen(name));
  const Bytes numbers = {127, 0, 0, last, 255, 255, 255, 0, 127, 0, 0, 254};
  std::copy(numbers.begin(), numbers.end(), b.begin() + 36);
  for (int i = 0; i < 8; ++i) b[48 + i] = static_cast<std::uint8_t>(0xA0 + i);
  const Bytes words = {0x01, 0x02, 0x00, 0x01, 0x03, 0x04, 0x00, 0x1E};
  std::copy(words.begin(), words.end(), b.begin() + 56);
  return b;
}

// The same block in the project's archive form, written out by hand.
Bytes ArchiveForm(const char* name, std::uint8_t last) {
  Bytes a = {0x78, 0x56, 0x34, 0x12};
  Bytes text(32, 0);
  std::memcpy(text.data(), name, std::strlen(name));
  a.insert(a.end(), text.begin(), text.end());
  const Bytes numbers = {last, 0, 0, 127, 0, 255, 255, 255, 254, 0, 0, 127};
  a.insert(a.end(), numbers.begin(), numbers.end());
  // The password at 48 stays off the disk.
  for (int i = 0; i < 8; ++i) a.push_back(i < 4 ? 0 : static_cast<std::uint8_t>(0xA0 + i));
  const Bytes words = {0x02, 0x01, 0x01, 0x00, 0x04, 0x03, 0x1E, 0x00};
  a.insert(a.end(), words.begin(), words.end());
  return a;
}

TEST(Kq70State, TwoNodesInTheArchiveFormAndBackAgain) {
  Kq70Harness h;
  h.link.devices = {Module(1, 0x7F000002), Module(2, 0x7F000003)};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  const char* names[] = {"ALPHA", "BETA"};
  for (int i = 0; i < 2; ++i) {
    const Bytes b0 = Block0(names[i], static_cast<std::uint8_t>(2 + i));
    std::copy(b0.begin(), b0.end(), h.nodes()[i].Block(0).begin());
  }
  // Makes the two nodes' stored flags differ, and gives the load something to reset.
  h.nodes()[1].selected = 1;
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));

  // The state is a four-byte node count, then for each node a four-byte selected flag, the 36
  // header bytes and block 0's 64: 104 per node, 212 for two. Blocks 6 and 32 are not in it.
  Bytes expected = {2, 0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    expected.insert(expected.end(), {static_cast<std::uint8_t>(i == 1 ? 1 : 0), 0, 0, 0});
    const auto& header = h.nodes()[i].header;
    expected.insert(expected.end(), header.data(), header.data() + 36);
    const Bytes a = ArchiveForm(names[i], static_cast<std::uint8_t>(2 + i));
    expected.insert(expected.end(), a.begin(), a.end());
  }
  ASSERT_EQ(h.state.bytes.size(), 4u + 2 * 104u);
  EXPECT_EQ(h.state.bytes, expected);

  // Without a new document the nodes found by the search would still be there, and the load would
  // prove nothing.
  h.Renew();
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  ASSERT_EQ(h.nodes().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const auto b0 = h.nodes()[i].Block(0);
    // Loading turns the numbers back to big-endian, so the block must equal the device's form
    // again except for the cleared bytes.
    Bytes loaded = Block0(names[i], static_cast<std::uint8_t>(2 + i));
    std::fill_n(loaded.begin() + 48, 4, 0);  // no password comes back from the project
    EXPECT_EQ(Bytes(b0.begin(), b0.end()), loaded) << i;
    // Node 1 was stored with selected at 1, yet a loaded node starts unselected and marked
    // present.
    EXPECT_EQ(h.nodes()[i].selected, 0);
    EXPECT_EQ(h.nodes()[i].present, 1);
  }
}

TEST(Kq70Files, NoPasswordInTheHostStateOrAStateFile) {
  Kq70Harness h;
  fwtest::ExpectNoPasswordOnDisk(h, Module(1, 0x7F000001), false);
}

}  // namespace
