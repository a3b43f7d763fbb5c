// KQ-80's document rules: the four pages, Basic and Security at the
// template position, IP Filter written without a run-state question, and a
// host project that keeps no nodes.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/byte_order.h"
#include "platform/file_util.h"
#include "kq80_harness.h"
#include "modules/framework/core/pages/page_set.h"
#include "modules/controller/core/basic_page.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/kq80/core/kq80_pages.h"
#include "support/fake_page_site.h"
#include "support/page_harness.h"

namespace {

using fwtest::Bytes;
using kq80test::Drive;
using kq80test::Kq80Harness;

// The same four pages must come out at firmware 0, 100 and 250, so no page depends on the firmware
// number.
TEST(Kq80Pages, FourPagesForEveryNode) {
  for (int firmware : {0, 100, 250}) {
    const auto entries = fw::PageSet(kq80::PageRules(), {firmware, 0});
    std::vector<std::pair<int, std::string>> got;
    for (const auto& e : entries) got.emplace_back(e.dialogId, e.caption);
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{
                       {600, "Overview"}, {601, "Basic"}, {605, "IP Filter"}, {606, "Security"}}));
  }
  EXPECT_TRUE(ctl::CModuleIPFilterDlg().m_note.empty());
}

// Node 0 found and opened, a page on it.
template <typename Page>
struct OnNode {
  Kq80Harness h;
  fwtest::FakePageSite site;
  Page page;
  template <typename... A>
  explicit OnNode(A... args) : page(args...) {
    // The devices must be on the link before the search, and the node must be open before the page
    // receives the document, because the page works on the document's current node.
    h.link.devices = {Drive(1, 0x7F000002)};
    h.doc->SearchModules();
    EXPECT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
  }
  // Index 254 lies just past the 254 nodes a search can keep (0 to 253), so the template never
  // displaces a found node.
  void AtTemplate() {
    // The template holds a copy of node 0 at the last position.
    h.nodes()[254] = h.nodes()[0];
    h.nodes().SetCurrentIndex(254);
  }
};

// The first byte, 0x80, marks the name as the changed field and the other three flag bytes stay
// zero. The name follows from byte 4.
TEST(Kq80Basic, WritesBlockZeroWithTheNameBitOnly) {
  OnNode<ctl::CBasicDlg> p(2);
  p.page.OnInitDialog();
  EXPECT_EQ(p.page.IpConfigChoices(), 2);
  // Drops the search and open traffic, so that the writes counted below come from OnApply alone.
  p.h.link.sentRequests.clear();
  p.page.m_name = "DRIVE-1";
  p.page.OnNameChanged();
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = fwtest::WritePayloads(p.h.link, 0);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 11),
            (Bytes{0x80, 0x00, 0x00, 0x00, 'D', 'R', 'I', 'V', 'E', '-', '1'}));
  EXPECT_TRUE(p.site.boxes.empty());
}

// Apply at index 254 succeeds without using the link: the edits land in the template's own block
// 0.
TEST(Kq80Basic, AtTheTemplateKeepsTheValuesInItsRecordAndSendsNothing) {
  OnNode<ctl::CBasicDlg> p(2);
  p.AtTemplate();
  p.page.OnInitDialog();
  p.h.link.sentRequests.clear();
  // Comparing the open count as well as the requests shows that the link is not even opened.
  const int opens = p.h.link.opens;
  p.page.m_name = "TEMPLATE";
  p.page.OnNameChanged();
  p.page.m_keepAlive = "77";
  p.page.OnKeepAliveChanged();
  ASSERT_TRUE(p.page.OnApply());
  EXPECT_TRUE(p.h.link.sentRequests.empty());
  EXPECT_EQ(p.h.link.opens, opens);
  const auto held = p.h.nodes()[254].Block(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(held.data() + 4)), "TEMPLATE");
  // The held record carries no change flags, unlike a block sent to a drive, whose first byte
  // would be 0x80 for a name change.
  EXPECT_EQ(Bytes(held.begin(), held.begin() + 4), Bytes(4, 0));
  // The keep-alive is a 16-bit value, high byte first: 77 is stored as 0, 77 at offsets 62 and 63.
  EXPECT_EQ(held[62], 0);
  EXPECT_EQ(held[63], 77);
  // The page shows what the template now holds; node 0 keeps its own.
  EXPECT_EQ(p.page.m_name, "TEMPLATE");
  // AtTemplate copied node 0 into the template, so an edit reaching the original would show up
  // here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.h.nodes()[0].Block(0).data() + 4)), "node-1");
}

// OnApply still returns true here: at the template an unsent password change counts as success.
TEST(Kq80Security, AtTheTemplateAPasswordChangeSendsNothing) {
  OnNode<ctl::CSecurityDlg> p;
  p.AtTemplate();
  p.page.OnSetActive();
  p.h.link.sentRequests.clear();
  p.page.m_modify = true;
  p.page.m_password = p.page.m_confirmPassword = "1234";
  EXPECT_TRUE(p.page.OnApply());
  EXPECT_TRUE(p.h.link.sentRequests.empty());
}

// One block 0 write carries the whole change: 0x08 in the first flag byte and the password's
// characters from offset 48. Exactly one write is expected, with no second one for the
// confirmation.
TEST(Kq80Security, PasswordChangeIsOneCommandWithoutRunStateQuestion) {
  OnNode<ctl::CSecurityDlg> p;
  p.page.OnSetActive();
  p.h.link.sentRequests.clear();
  p.page.m_modify = true;
  p.page.m_password = p.page.m_confirmPassword = "1234";
  p.page.OnApply();
  const auto writes = fwtest::WritePayloads(p.h.link, 0);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 4), (Bytes{0x08, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Bytes(writes[0].begin() + 48, writes[0].begin() + 52), (Bytes{'1', '2', '3', '4'}));
}

// Drive() fills block 6 with 72 zeros, so the 0x80 flag and the 1 at offset 5 come from this edit.
// The whole block is sent, not just the changed bytes.
TEST(Kq80IpFilter, WritesBlockSixWhenChanged) {
  OnNode<ctl::CModuleIPFilterDlg> p;
  p.page.OnInitDialog();
  p.h.link.sentRequests.clear();
  p.page.m_enable = true;
  p.page.OnEnableClicked();
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = fwtest::WritePayloads(p.h.link, 6);
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].size(), 72u);
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 6), (Bytes{0x80, 0, 0, 0, 0, 1}));
}

// Storing empties the host's item and resets the marks on the table, yet the nodes remain in
// memory until the document is replaced.
TEST(Kq80State, AHostProjectKeepsNoNodes) {
  Kq80Harness h;
  h.link.devices = {Drive(1, 0x7F000002), Drive(2, 0x7F000003)};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  h.nodes()[0].selected = 1;
  // Filled beforehand, so an empty buffer afterwards proves that the command replaced the old
  // contents.
  h.state.bytes = {1, 2, 3};
  EXPECT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));
  EXPECT_TRUE(h.state.bytes.empty());
  // MarkNodesPresent clears the selection set above and leaves the node present.
  EXPECT_EQ(h.nodes()[0].selected, 0);
  EXPECT_EQ(h.nodes()[0].present, 1);

  // Reopened: a new document loads the project's item and has no nodes.
  h.Renew();
  // Loading only marks nodes that are already in the table, so a new document still has none.
  EXPECT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  EXPECT_EQ(h.nodes().Count(), 0);
  EXPECT_TRUE(h.ui.boxes.empty());
}

TEST(Kq80State, NoPasswordInTheHostStateOrAStateFile) {
  Kq80Harness h;
  auto drive = Drive(1, 0x7F000002);
  // Offset 48 of block 0 is where a password change puts its characters. The drive reports a real
  // value there, which gives the test something that could leak into the stored state.
  std::copy_n("1234", 4, drive.blocks[0].begin() + 48);
  h.link.devices = {drive};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  h.state.bytes = {1, 2, 3};
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));
  EXPECT_TRUE(h.state.bytes.empty());
  const std::string file = h.dir.path() + "/state.bin";
  ASSERT_TRUE(h.doc->SaveStateTo(file));
  // The archive writer's Serialize adds nothing, so a successful save leaves a file of zero bytes.
  EXPECT_EQ(platform::ReadFileBytes(file), Bytes{});
}

}  // namespace
