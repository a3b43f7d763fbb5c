// The gateway's builds of the framework's Overview, IP Filter and Security
// pages, and the characters its hexadecimal-digit edit takes.
#include <gtest/gtest.h>

#include "gateway_page_fixture.h"
#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_pages.h"
#include "modules/gateway/core/hex_digit_rule.h"
#include "modules/gateway/core/overview_page.h"

namespace {

using gwtest::Bytes;

// The block 11 handed to Open replaces the fixture's whole block, serial word included, so only
// bytes 18 and 19 carry data here. They supply the two counts shown as "8 / 6", and firmware word
// 0x0155 is shown digit by digit as "1.55".
TEST(GatewayOverview, ShowsTheGatewayRows) {
  gwtest::GatewayPageFixture<gw::COverViewDlg> f;
  Bytes b11(132, 0);
  b11[18] = 8;
  b11[19] = 6;
  f.Open(0, 0x0155, {{11, b11}});
  EXPECT_TRUE(f.page.OnInitDialog());
  EXPECT_EQ(f.page.m_module, "KQ-30");
  EXPECT_EQ(f.page.m_ip, "127.0.0.1");
  EXPECT_EQ(f.page.m_mac, "00:18:23:30:00:01");
  EXPECT_EQ(f.page.m_firmware, "1.55");
  EXPECT_EQ(f.page.m_dio, "8 / 6");
  EXPECT_FALSE(f.page.m_locked);
  EXPECT_TRUE(f.site.boxes.empty());
  // Shown also while the gateway waits for a login, and never writes.
  f.h.doc->SetLoginRequired(true);
  EXPECT_TRUE(f.page.OnSetActive());
  f.page.OnQuerySiblings();
  EXPECT_EQ(f.page.BlockCount(), 0u);
}

TEST(GatewayOverview, TellsTheStatusOfTheStoredReplyOnOpening) {
  const std::pair<std::uint16_t, int> cases[] = {
      {0x8005, fw::IDS_OTHER_USER_MODIFYING}, {0xC003, fw::IDS_NETWORK_IN_USE}};
  for (const auto& [status, id] : cases) {
    gwtest::GatewayPageFixture<gw::COverViewDlg> f;
    f.Open(0, 0x0155, {});
    // The status goes into the node's stored header after Open and before OnInitDialog, because
    // the page looks at it while it opens.
    f.h.nodes()[0].header.SetCommand(status);
    f.page.OnInitDialog();
    EXPECT_EQ(f.BoxIds(), std::vector<int>{id});
  }
}

// The dialog id passed to the constructor is all that sets this page up for the gateway. Entries
// are numbered from 1 but m_address from 0, so index 2 goes with OnEntryChanged(3) and
// EntryBit(3).
TEST(GatewayIpFilter, IsTheFrameworksPageUnderDialog609) {
  gwtest::GatewayPageFixture<fw::CIPFilterDlg> f(gw::kIpFilterDialogId);
  f.Open(0, 0x0155, {});
  EXPECT_EQ(f.page.DialogId(), 609);
  f.page.OnInitDialog();
  f.h.link.sentRequests.clear();
  f.page.m_address[2] = 0x0A000001;
  f.page.OnEntryChanged(3);
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.Writes().size(), 1u);
  EXPECT_EQ(f.Writes()[0].first, 6);
  EXPECT_EQ(fw::GetBE32(f.Writes()[0].second.data()), fw::CIPFilterDlg::EntryBit(3));
  f.h.doc->SetLoginRequired(true);
  // Unlike the overview page, this one refuses to become active while a login is required.
  EXPECT_FALSE(f.page.OnSetActive());
}

// OnInitDialog sets the controls from the login flag and OnSetActive does not work them out again.
// LOGIN therefore stays enabled after the flag is cleared behind the page's back.
TEST(GatewaySecurity, LockControlsFollowTheWindowAndThePageActionsOnly) {
  gwtest::GatewayPageFixture<fw::gateway::CSecurityDlg> f;
  f.Open(0, 0x0155, {});
  EXPECT_EQ(f.page.DialogId(), 611);
  f.h.doc->SetLoginRequired(true);
  f.page.OnInitDialog();
  EXPECT_TRUE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_LOGIN));
  EXPECT_FALSE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_MODIFY));
  // The lock went away elsewhere: selecting the page again changes nothing.
  f.h.doc->SetLoginRequired(false);
  EXPECT_TRUE(f.page.OnSetActive());
  EXPECT_TRUE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_LOGIN));
  f.h.doc->SetLoginRequired(true);
  EXPECT_TRUE(f.page.OnSetActive());
}

TEST(GatewaySecurity, LoginLeavesTheControlsAsItSetThemAcrossPageSwitches) {
  gwtest::GatewayPageFixture<fw::gateway::CSecurityDlg> f;
  f.Open(0, 0x0155, {});
  // The login state and password are set after Open, which replaces the link's device list and
  // would discard them.
  f.h.link.devices[0].loginState = fw::kLoginRequired;
  f.h.link.devices[0].password = "1234";
  f.h.doc->SetLoginRequired(true);
  f.page.OnInitDialog();
  f.page.m_loginPassword = "1234";
  f.page.OnLogin();
  EXPECT_FALSE(f.h.doc->LoginRequired());
  EXPECT_FALSE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_LOGIN));
  EXPECT_TRUE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_MODIFY));
  EXPECT_TRUE(f.page.OnSetActive());
  EXPECT_FALSE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_LOGIN));
  EXPECT_TRUE(f.page.IsControlEnabled(fw::CSecurityDlg::IDC_MODIFY));
}

TEST(GatewayHexEdit, TakesBackspaceAndHexadecimalDigitsOnly) {
  for (int ch : std::initializer_list<int>{8, '0', '7', '9', 'A', 'F', 'a', 'f'}) EXPECT_TRUE(gw::IsHexEditChar(ch)) << ch;
  // The refused characters are mostly neighbours of the accepted ranges: '/' and ':' enclose the
  // digits, '@' and 'G' enclose A-F, '`' and 'g' enclose a-f. The last value, 0x141, has 'A' as
  // its low byte, so a check that narrowed its argument to a char would wrongly accept it.
  for (int ch : std::initializer_list<int>{'g', 'G', ' ', '-', 'x', '/', ':', '@', '`', 0, 127, 0x41 + 0x100})
    EXPECT_FALSE(gw::IsHexEditChar(ch)) << ch;
}

}  // namespace
