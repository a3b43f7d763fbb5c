// The "SNMP" page on a firmware 2.09 device: block 43 into the page, the one
// page bit, communities trimmed and checked, the access bits, and the
// third and fourth communities kept by a write.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq40/core/snmp_page.h"
#include "support/harness.h"
#include "support/page_harness.h"

namespace {

using fwtest::Bytes;
using kq40::CSNMPDlg;

// Community k starts at 8 + 64 * k, so the fourth starts at 200. The text is copied without a
// terminator and the rest of the slot is left alone, so the block has to be zeroed first, and a
// shorter text put over a longer one would keep its tail.
void PutCommunity(Bytes& b, int k, const std::string& text) {
  std::memcpy(b.data() + 8 + 64 * k, text.data(), text.size());
}

// Enabled; "public" GET, "private" GET, "third" GET / SET, "fourth" GET.
Bytes DeviceBlock43() {
  Bytes b(272, 0);
  fw::PutBE16(b.data() + 4, 1);
  // Bit k is the access of community k, where a set bit means GET / SET. 0x0004 is bit 2, the
  // third community.
  fw::PutBE16(b.data() + 6, 0x0004);
  PutCommunity(b, 0, "public");
  PutCommunity(b, 1, "private");
  PutCommunity(b, 2, "third");
  PutCommunity(b, 3, "fourth");
  return b;
}

struct SnmpPage : ::testing::Test, fwtest::PageHarness<CSNMPDlg> {

  // Opens the node and loads the page before each test, so the tests start with no change bits
  // set.
  void SetUp() override {
    auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
    device.blocks[43] = DeviceBlock43();
    ASSERT_TRUE(OpenPage(device));
  }
  std::vector<Bytes> Writes() const { return fwtest::WritePayloads(h.link, 43); }
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }
};

TEST_F(SnmpPage, LoadsAllFourCommunitiesAndAccessTypes) {
  EXPECT_TRUE(page.m_enable);
  EXPECT_EQ(page.m_community[0], "public");
  EXPECT_EQ(page.m_community[1], "private");
  EXPECT_EQ(page.m_community[2], "third");  // hidden rows hold the device's texts too
  EXPECT_EQ(page.m_community[3], "fourth");
  // The access word 0x0004 spread over the lists: index 1 for the third community and 0, plain
  // GET, for the others.
  EXPECT_EQ(page.m_access, (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_FALSE(page.IsModified());
  for (int id = 1601; id <= 1608; ++id) EXPECT_TRUE(page.IsControlEnabled(id)) << id;
}

TEST_F(SnmpPage, ACommunityOfAllThirtyTwoBytesReadsWhole) {
  // 32 characters is the longest text the slot is read for. It ends at byte 40, well short of the
  // second community at 72, which must still read correctly.
  const std::string full(32, 'x');
  Bytes b = DeviceBlock43();
  PutCommunity(b, 0, full);
  EXPECT_EQ(kq40::CommunityOf(b, 0), full);
  EXPECT_EQ(kq40::CommunityOf(b, 1), "private");
  // The first community would run from byte 8 to 40, beyond these 20 bytes, so the reader returns
  // an empty text instead of reading past the end.
  EXPECT_EQ(kq40::CommunityOf(Bytes(20, 0), 0), "");  // short block
}

TEST_F(SnmpPage, EveryHandlerSetsThePageBit) {
  const std::function<void()> handlers[] = {
      [&] { page.OnEnableClicked(); },
      [&] { page.OnCommunityChanged(1); },
      [&] { page.OnAccessChanged(0); },
  };
  for (const auto& handler : handlers) {
    // Reloading clears the page bit, so each handler has to set it by itself.
    page.LoadFromRecord();
    handler();
    EXPECT_EQ(page.Mask(0), 0x80000000u);
    EXPECT_TRUE(page.IsModified());
  }
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_EQ(page.Mask(0), 0x80000000u);
  EXPECT_TRUE(page.IsModified());
}

TEST_F(SnmpPage, ApplyTrimsAndKeepsCommunitiesThreeAndFourWithTheirAccessBits) {
  // Blanks and tabs go from both ends while the space inside "lab ro" stays.
  page.m_community[0] = "  lab ro \t";
  page.OnCommunityChanged(0);
  page.m_access[1] = CSNMPDlg::kAccessGetSet;
  page.OnAccessChanged(1);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(site.boxes.empty());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected(272, 0);
  fw::PutBE32(expected.data(), 0x80000000);
  fw::PutBE16(expected.data() + 4, 1);
  fw::PutBE16(expected.data() + 6, 0x0002 | 0x0004);  // community 3's bit as loaded
  PutCommunity(expected, 0, "lab ro");
  PutCommunity(expected, 1, "private");
  PutCommunity(expected, 2, "third");
  PutCommunity(expected, 3, "fourth");
  // Comparing the whole block also catches stray bytes after the texts, such as the rest of
  // "public" behind the shorter "lab ro".
  EXPECT_EQ(writes[0], expected);
  EXPECT_EQ(page.m_community[3], "fourth");
  EXPECT_EQ(page.m_community[0], "lab ro");  // the device's copy, reloaded
  EXPECT_FALSE(page.IsModified());
}

TEST_F(SnmpPage, AccessBitsFollowTheLists) {
  struct Case { std::array<int, 4> access; std::uint16_t bits; };
  const Case cases[] = {{{0, 1, 0, 0}, 0x0002}, {{1, 0, 0, 0}, 0x0001},
                        {{0, 0, 0, 0}, 0x0000}, {{1, 1, 1, 1}, 0x000F}};
  for (const Case& c : cases) {
    page.LoadFromRecord();
    page.m_access = c.access;
    // The index passed does not matter for the result: one bit covers the page, and storing reads
    // the four lists together.
    page.OnAccessChanged(0);
    ASSERT_TRUE(page.StoreToRecord());
    // Looks at the work record, because StoreToRecord fills it without an Apply. Lists 1, 1, 1, 1
    // give 1 + 2 + 4 + 8 = 0x000F.
    EXPECT_EQ(fw::GetBE16(h.protocol().WorkRecord().Block(43).data() + 6), c.bits);
  }
}

TEST_F(SnmpPage, BlankCommunityRefusesTheApplyAndKeepsTheOtherEdits) {
  struct Case { std::string first, second; int focused; std::string kept0, kept1; };
  // In the last case both texts are blank. The check stops at the first, so the second stays empty
  // as typed and gets neither a box nor the focus.
  const Case cases[] = {{"   ", "new", 1601, "public", "new"},
                        {"", "new", 1601, "public", "new"},
                        {"new", "\t ", 1602, "new", "private"},
                        {" ", "", 1601, "public", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.second);
    page.LoadFromRecord();
    site.boxes.clear();
    site.focused.clear();
    // Emptied for each case, so a write found below can only come from this Apply.
    h.link.sentRequests.clear();
    page.m_community[0] = c.first;
    page.m_community[1] = c.second;
    page.m_enable = false;
    page.OnEnableClicked();
    EXPECT_FALSE(page.OnApply());
    EXPECT_TRUE(Writes().empty());
    // Opens and closes must balance, so a refused Apply leaves no connection open.
    EXPECT_EQ(h.link.opens, h.link.closes);
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].id, 990);
    EXPECT_EQ(site.boxes[0].text, "Community string can't be empty");
    // The refused community has the device's text back and the focus; the
    // rest of the page stays as typed, still to be applied.
    EXPECT_EQ(site.focused, std::vector<int>{c.focused});
    EXPECT_EQ(page.m_community[0], c.kept0);
    EXPECT_EQ(page.m_community[1], c.kept1);
    EXPECT_FALSE(page.m_enable);
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.Mask(0), 0x80000000u);
  }
}

TEST_F(SnmpPage, FocusCheckRefusesOnlyAQuiteEmptyText) {
  page.m_community[1] = "   ";
  // Leaving the edit does not trim, so blanks pass here; Apply trims them and refuses the result.
  page.OnCommunityKillFocus(1);
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_EQ(page.m_community[1], "   ");
  page.m_community[1] = "";
  // The load count is taken first, to prove that the restored text is also pushed back to the edit
  // and not just put into the member.
  const int loads = site.loads;
  page.OnCommunityKillFocus(1);
  EXPECT_EQ(BoxIds(), std::vector<int>{990});
  EXPECT_EQ(page.m_community[1], "private");
  EXPECT_GT(site.loads, loads);  // shown in the edit again
}

TEST_F(SnmpPage, ClearedBoxDisablesEveryEditAndList) {
  page.m_enable = false;
  page.OnEnableClicked();
  for (int id = 1601; id <= 1608; ++id) EXPECT_FALSE(page.IsControlEnabled(id)) << id;
  // The box itself has to stay usable, or the page could not be switched on again.
  EXPECT_TRUE(page.IsControlEnabled(CSNMPDlg::IDC_ENABLE));
}

}  // namespace
