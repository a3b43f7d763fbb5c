// The settings page contract, the Overview page and the sheet's page rules,
// on a KQ-40 document core with a scripted device.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/overview_page.h"
#include "modules/framework/core/pages/property_sheet_model.h"
#include "modules/framework/core/document/string_table.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fwtest::Harness;

using FakeSite = fwtest::FakePageSite;

// A page of two blocks (1 and 4) with one value each.
class TwoBlockPage : public fw::SettingsPage {
 public:
  TwoBlockPage() : SettingsPage(601, "Basic") {
    // The position in this list is the index that Change and Mask take: 0 is block 1 and 1 is
    // block 4. The second argument is the mask of all the block's fields, which a refresh sets.
    AddBlock(1, 0xC0000000);
    AddBlock(4, 0x80000000);
  }
  // Plays a control's change notice; the tests set the value first and then name its bit.
  void Change(std::size_t block, std::uint32_t bit) { OnFieldChanged(block, bit); }
  std::uint8_t first = 0, second = 0;
  bool refuses = false, invalid = false;
  int refuseAt = 0;  // a control whose value this Apply refuses

 protected:
  void LoadValues(const fw::NodeRecord& node) override {
    // Byte 4 is the first after the four mask bytes.
    first = node.Block(1)[4];
    second = node.Block(4)[4];
  }
  bool ValidateValues() override {
    // Two ways to fail: refuseAt names a control for the page to focus, while invalid just returns
    // false and leaves the rest to RefusesInvalidValues.
    if (refuseAt) {
      RefuseApply(refuseAt);
      return false;
    }
    return !invalid;
  }
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override {
    // Here id is the block number, not the index. The span already holds the node's bytes, so
    // whatever is not stored goes back to the device unchanged.
    block[4] = id == 1 ? first : second;
  }
  bool RefusesInvalidValues() const override { return refuses; }
  bool KeepsEditsAfterFailedWrite() const override { return keepsEdits; }

 public:
  bool keepsEdits = false;
};

struct PageFixture : ::testing::Test {
  Harness h;
  FakeSite site;
  TwoBlockPage page;
  void SetUp() override {
    h.link.devices = {fwtest::Kq40Device(1, 0x7F000002)};
    h.FindAndChoose(0);
    // The page loads its values from the node record, so all blocks must be read before
    // OnInitDialog.
    ASSERT_TRUE(h.protocol().ReadAllBlocks());
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    h.link.sentRequests.clear();
    h.link.opens = h.link.closes = 0;
  }
  std::vector<std::uint16_t> WrittenBlocks() {
    std::vector<std::uint16_t> blocks;
    for (const Bytes& r : h.link.sentRequests) {
      auto header = fw::RequestHeader::FromBytes(r.data());
      // Other requests, such as reads, are left out. A write tried several times can appear more
      // than once.
      if (header.CommandOrStatus() == fw::kCmdWrite) blocks.push_back(header.BlockId());
    }
    return blocks;
  }
};

TEST_F(PageFixture, UntouchedPageWritesNothingAndOpensNoLink) {
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(h.link.sentRequests.empty());
  EXPECT_EQ(h.link.opens, 0);
  EXPECT_FALSE(page.IsModified());
}

TEST_F(PageFixture, ChangedBlocksAreWrittenInOrderEachWithItsOwnLinkAndMask) {
  // Block 4 is changed first, yet block 1 is written first: the order is that of AddBlock, not of
  // the edits.
  page.second = 0x42;
  page.Change(1, 0x80000000);
  page.first = 7;
  page.Change(0, 0x40000000);
  page.Change(0, 0x40000000);  // changed back and forth: the bit stays
  EXPECT_TRUE(page.IsModified());
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(WrittenBlocks(), (std::vector<std::uint16_t>{1, 4}));
  EXPECT_EQ(h.link.opens, 2);
  EXPECT_EQ(h.link.closes, 2);
  const Bytes& write1 = h.link.sentRequests.front();
  // The mask names just the changed field, 0x40000000, not the full 0xC0000000 of the block.
  EXPECT_EQ(fw::GetBE32(write1.data() + fw::RequestHeader::kSize), 0x40000000u);
  // Reloaded from what the device holds after the write; masks back to 0.
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_EQ(page.Mask(1), 0u);
  EXPECT_FALSE(page.IsModified());
  EXPECT_TRUE(site.boxes.empty());
}

TEST_F(PageFixture, APageThatKeepsItsEditsSendsOnlyTheFailedBlockAgain) {
  page.keepsEdits = true;
  page.first = 9;
  page.Change(0, 0x80000000);
  page.second = 3;
  page.Change(1, 0x80000000);
  int sends = 0;
  h.link.tamper = [&sends](Bytes& reply, int) {
    // A write is tried five times before it counts as failed. Silencing the first five sends uses
    // up block 1's tries, and the sixth, for block 4, is answered.
    if (++sends <= 5) reply.clear();  // every try of the first write
  };
  EXPECT_TRUE(page.OnApply());
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, 908);
  // Not reloaded: the edit, its mask and the modified state stay.
  EXPECT_EQ(page.first, 9);
  // Success is kept per block: block 4 was written and has lost its mask, block 1 still waits for
  // another Apply.
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  EXPECT_EQ(page.Mask(1), 0u);
  EXPECT_TRUE(page.IsModified());
  h.link.tamper = nullptr;
  // The failed tries are dropped, so the list below holds what the second Apply sends.
  h.link.sentRequests.clear();
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(WrittenBlocks(), (std::vector<std::uint16_t>{1}));
  EXPECT_EQ(page.first, 9);  // the device's read-back
  EXPECT_FALSE(page.IsModified());
}

TEST_F(PageFixture, AFailedBlockShows908AndTheNextIsStillWritten) {
  page.Change(0, 0x80000000);
  page.Change(1, 0x80000000);
  int sends = 0;
  h.link.tamper = [&sends](Bytes& reply, int) {
    // Silence for every try of the first write.
    if (++sends <= 5) reply.clear();
  };
  EXPECT_TRUE(page.OnApply());
  ASSERT_FALSE(site.boxes.empty());
  EXPECT_EQ(site.boxes[0].id, 908);
  EXPECT_EQ(site.boxes[0].text, "Modify failed");
  // The list may begin with the repeated tries of block 1, so its last entry is what shows that
  // block 4 was still reached.
  EXPECT_EQ(WrittenBlocks().back(), 4);
}

TEST_F(PageFixture, LinkThatDoesNotOpenSkipsTheBlockWithoutWriting) {
  page.Change(0, 0x80000000);
  h.link.openResult = -1;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(WrittenBlocks().empty());
  // The message comes from the document's user interface, where the link is opened, not from the
  // page's site.
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 904);
}

TEST_F(PageFixture, InvalidValuesWriteNothingAndOnlyRefusingPagesKeepTheSheetOpen) {
  page.Change(0, 0x80000000);
  page.invalid = true;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(WrittenBlocks().empty());
  // The change is marked again so that this part has something to write, whatever the Apply above
  // did with the mask.
  page.Change(0, 0x80000000);
  page.refuses = true;
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(WrittenBlocks().empty());
  // The page's own validation passes from here on, so the refusal can come from nothing but the
  // site's check.
  site.valid = false;  // a control's own range check
  page.invalid = false;
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(WrittenBlocks().empty());
}

TEST_F(PageFixture, BytesThePageDoesNotEditGoBackAsTheNodeHoldsThem) {
  const auto node = h.doc->Nodes().Current()->Block(1);
  // Block returns a view into the node, whose bytes may change with the write; the copy keeps the
  // state before it.
  const Bytes held(node.begin(), node.end());
  ASSERT_GT(held.size(), 40u);
  // A block of zeros could not tell held bytes from bytes that were merely left empty, so the test
  // insists on a last byte other than zero.
  ASSERT_NE(held.back(), 0);  // the device's own bytes, not zeros
  page.first = 7;
  page.Change(0, 0x40000000);
  EXPECT_TRUE(page.OnApply());
  ASSERT_EQ(WrittenBlocks(), std::vector<std::uint16_t>{1});
  const Bytes& request = h.link.sentRequests.front();
  Bytes expected = held;
  fw::PutBE32(expected.data(), 0x40000000);
  expected[4] = 7;
  // The comparison runs to the end of the request, so a payload of another length fails too.
  EXPECT_EQ(Bytes(request.begin() + fw::RequestHeader::kSize, request.end()), expected);
}

TEST_F(PageFixture, ARefusedValueStopsTheApplyKeepsTheEditsAndFocusesItsControl) {
  page.first = 9;
  page.Change(0, 0x40000000);
  page.refuseAt = 1055;
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(WrittenBlocks().empty());
  // The values are checked before a link is opened, so a refusal costs the device nothing.
  EXPECT_EQ(h.link.opens, 0);
  EXPECT_EQ(site.focused, std::vector<int>{1055});
  EXPECT_EQ(page.first, 9);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0x40000000u);
  page.refuseAt = 0;  // corrected: the next Apply goes through
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(WrittenBlocks(), std::vector<std::uint16_t>{1});
}

TEST_F(PageFixture, RefreshMarksModifiedWithAllFieldsAndLocksRefuseBlockPages) {
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.IsModified());
  // These are the full masks given to AddBlock, so the next Apply would write both blocks with all
  // their fields.
  EXPECT_EQ(page.Mask(0), 0xC0000000u);
  EXPECT_EQ(page.Mask(1), 0x80000000u);
  EXPECT_TRUE(page.OnSetActive());
  h.doc->SetLoginRequired(true);
  EXPECT_FALSE(page.OnSetActive());
  // The third argument lets this page be activated while the device is locked, unlike the block
  // page above.
  fw::PendingPage security(606, "Security", true);
  security.SetDocument(h.doc.get());
  EXPECT_TRUE(security.OnSetActive());
}

TEST_F(PageFixture, OverviewShowsIdentityAndWarnsByReplyStatus) {
  struct Case { std::uint16_t status; int box; };
  const Case cases[] = {{0x0003, 0}, {0x8005, 920}, {0xC003, 916}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    fw::NodeRecord& node = *h.nodes().Current();
    // The status is planted in the node's header as if a reply had left it there; the page reads
    // it when it is initialised.
    node.header.SetCommand(c.status);
    node.header.SetFirmwareVersion(0x020A);
    FakeSite overviewSite;
    fw::COverViewDlg overview("KQ-40", 0x0405);
    overview.SetDocument(h.doc.get());
    overview.SetSite(&overviewSite);
    overview.OnInitDialog();
    EXPECT_EQ(overview.m_module, "KQ-40");
    EXPECT_EQ(overview.m_ip, "127.0.0.2");
    EXPECT_EQ(overview.m_mac, "00:60:E9:00:00:01");
    // The high byte gives the major number and the low byte two hex digits: 0x020A reads as 2.0a.
    EXPECT_EQ(overview.m_firmware, "2.0a");
    if (c.box == 0) {
      EXPECT_TRUE(overviewSite.boxes.empty());
    } else {
      ASSERT_EQ(overviewSite.boxes.size(), 1u);
      EXPECT_EQ(overviewSite.boxes[0].id, c.box);
    }
    h.doc->SetLoginRequired(true);
    // The overview can be shown while the device is locked.
    EXPECT_TRUE(overview.OnSetActive());
    h.doc->SetLoginRequired(false);
  }
  EXPECT_EQ(fw::LoadString(916),
            "The network connection is working.\nModifying any parameter may cause connection "
            "terminated!!");
  EXPECT_EQ(fw::LoadString(920),
            "Modification has failed. There are other users modidying the module now");
}

TEST_F(PageFixture, OverviewOfAnotherTypeHasNoNameAndARefreshIsNotAModification) {
  // The name is tied to the type number given here. It does not match this device, so the name
  // stays empty, while the address is shown all the same.
  fw::COverViewDlg overview("KQ-40", 0x0200);
  overview.SetDocument(h.doc.get());
  overview.SetSite(&site);
  overview.OnInitDialog();
  EXPECT_EQ(overview.m_module, "");
  EXPECT_EQ(overview.m_ip, "127.0.0.2");
  // The view is writable, so the next line changes the node itself, and the refresh has to read it
  // again to show 10.0.0.5.
  auto block0 = h.nodes().Current()->Block(0);
  fw::PutBE32(block0.data() + fw::kBlock0IpOffset, 0x0A000005);
  EXPECT_EQ(overview.OnQuerySiblings(), 0);
  EXPECT_EQ(overview.m_ip, "10.0.0.5");
  // The overview has nothing to write, so a refresh must not leave it modified as it does a block
  // page.
  EXPECT_FALSE(overview.IsModified());
}

TEST_F(PageFixture, SheetAppliesAndRefreshesOnlyCreatedPagesAndVetoesLockedOnes) {
  fw::PropertySheetModel sheet;
  auto overview = std::make_unique<fw::COverViewDlg>("KQ-40", 0x0405);
  auto basic = std::make_unique<TwoBlockPage>();
  auto security = std::make_unique<fw::PendingPage>(606, "Security", true);
  // Taken before the move, because the sheet owns the page afterwards and the test still has to
  // reach it.
  TwoBlockPage* basicPage = basic.get();
  for (fw::SettingsPage* p : {static_cast<fw::SettingsPage*>(overview.get()),
                              static_cast<fw::SettingsPage*>(basic.get()),
                              static_cast<fw::SettingsPage*>(security.get())}) {
    p->SetDocument(h.doc.get());
    p->SetSite(&site);
  }
  sheet.AddPage(std::move(overview));
  sheet.AddPage(std::move(basic));
  sheet.AddPage(std::move(security));
  h.doc->SetLoginRequired(true);
  ASSERT_TRUE(sheet.Activate(0));
  EXPECT_FALSE(sheet.Activate(1));
  EXPECT_EQ(sheet.ActiveIndex(), 0);
  // The lock is checked before the page is created, so a refused page stays untouched and the
  // active index does not move.
  EXPECT_FALSE(sheet.IsCreated(1));
  EXPECT_TRUE(sheet.Activate(2));
  // The never-shown page gets no refresh and no Apply.
  EXPECT_EQ(sheet.QuerySiblings(), 0);
  EXPECT_FALSE(basicPage->IsModified());
  EXPECT_TRUE(sheet.AnyModified());  // Security's refresh marks it
  // Apply succeeds while locked because the block page was not created and the two others have
  // nothing to send.
  EXPECT_TRUE(sheet.Apply());
  EXPECT_TRUE(WrittenBlocks().empty());
  h.doc->SetLoginRequired(false);
  std::vector<std::size_t> created;
  // The callback gets the index of a page as it is created; page 1 had been refused until now, so
  // this is its first time.
  ASSERT_TRUE(sheet.Activate(1, [&](std::size_t i) { created.push_back(i); }));
  EXPECT_EQ(created, std::vector<std::size_t>{1});
  basicPage->Change(1, 0x80000000);
  EXPECT_TRUE(sheet.Apply());
  // Index 1 of the block page is block 4, and block 1, unchanged, is not sent.
  EXPECT_EQ(WrittenBlocks(), std::vector<std::uint16_t>{4});
}

// Two created pages, the first with a change, the second refusing a value:
// Apply and OK write nothing at all (not even the first page's block), the
// sheet names the refusing page and its field gets the focus; once the value
// is put right, one Apply writes both pages' blocks.
TEST_F(PageFixture, OnePageThatRefusesStopsEveryPageBeforeAnyWrite) {
  fw::PropertySheetModel sheet;
  auto first = std::make_unique<TwoBlockPage>();
  auto second = std::make_unique<TwoBlockPage>();
  TwoBlockPage* a = first.get();
  TwoBlockPage* b = second.get();
  // A site for each page shows which of them was asked to take the focus.
  FakeSite siteA, siteB;
  a->SetDocument(h.doc.get());
  a->SetSite(&siteA);
  b->SetDocument(h.doc.get());
  b->SetSite(&siteB);
  sheet.AddPage(std::move(first));
  sheet.AddPage(std::move(second));
  // Both pages must have been active once, since Apply passes over pages that were not created.
  // Page 0 is active at the end, so the refusal comes from a page in the background.
  ASSERT_TRUE(sheet.Activate(1));
  ASSERT_TRUE(sheet.Activate(0));
  h.link.sentRequests.clear();
  a->first = 0x11;
  a->Change(0, 0x80000000);
  b->second = 0x22;
  b->Change(1, 0x80000000);
  b->refuses = true;
  b->refuseAt = 1602;
  EXPECT_FALSE(sheet.Apply());
  // All pages are checked before the first write; if each were checked and written in turn, page
  // 0's block would already have gone out here.
  EXPECT_TRUE(WrittenBlocks().empty());
  EXPECT_EQ(h.link.opens, 0);
  ASSERT_TRUE(sheet.RefusedPage().has_value());
  EXPECT_EQ(*sheet.RefusedPage(), 1u);
  EXPECT_EQ(b->RefusedControl(), 1602);
  EXPECT_EQ(siteB.focused, std::vector<int>{1602});
  // Both pages keep their edits and stay modified.
  EXPECT_EQ(a->Mask(0), 0x80000000u);
  EXPECT_EQ(b->Mask(1), 0x80000000u);
  EXPECT_TRUE(a->IsModified() && b->IsModified());
  // The sheet can ask for the focus again, for instance after it has brought the refusing page to
  // the front; the page remembers the control from the refused Apply.
  b->FocusRefusedControl();
  EXPECT_EQ(siteB.focused, (std::vector<int>{1602, 1602}));

  b->refuseAt = 0;
  EXPECT_TRUE(sheet.Apply());
  // A successful Apply also clears the remembered page, so an old refusal does not linger.
  EXPECT_FALSE(sheet.RefusedPage().has_value());
  EXPECT_EQ(WrittenBlocks(), (std::vector<std::uint16_t>{1, 4}));
  // The device's own bytes are checked as well: each page's value has arrived in the block that
  // page changed.
  EXPECT_EQ(h.link.devices[0].BlockBytes(1)[4], 0x11);
  EXPECT_EQ(h.link.devices[0].BlockBytes(4)[4], 0x22);
}

}  // namespace
