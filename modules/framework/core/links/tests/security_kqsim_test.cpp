// The Security and IP Filter pages against a simulated KQ-40 over UDP on
// 127.0.0.1: the lock, the password change, the factory reset, and a
// filter write that changes only the fields its mask names.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/framework/core/document/string_table.h"
#include "support/kqsim_document.h"

namespace {

using fw::CIPFilterDlg;
using fw::CSecurityDlg;

// The page's window and sheet: answers Yes, records boxes and closes.
struct Site : fw::PageSite, fw::SecuritySheet {
  void SetModified(bool) override {}
  fw::BoxAnswer MessageBox(int id, const std::string&, fw::BoxStyle) override {
    boxes.push_back(id);
    return fw::BoxAnswer::Yes;
  }
  bool UpdateData(bool) override { return true; }
  void CloseSheet() override { ++closes; }
  void QuerySiblings() override {}
  void FocusControl(int) override {}
  std::vector<int> boxes;
  int closes = 0;
};

struct Pages {
  Site site;
  CSecurityDlg security;
  CIPFilterDlg filter;
  explicit Pages(fw::ModuleDocumentCore& doc) {
    for (fw::SettingsPage* p : {static_cast<fw::SettingsPage*>(&security),
                                static_cast<fw::SettingsPage*>(&filter)}) {
      p->SetDocument(&doc);
      p->SetSite(&site);
    }
    security.SetSheet(&site);
    security.OnInitDialog();
    security.OnSetActive();
    filter.OnInitDialog();
  }
  void Login(const char* password) {
    security.m_loginPassword = password;
    security.OnLogin();
  }
  void ChangePassword(const char* password) {
    security.m_modify = true;
    security.OnModify();
    security.m_password = security.m_confirmPassword = password;
    security.OnApply();
  }
};

// Block 6 of the device: filter off, entry n = 10.0.0.n / 255.255.0.0.
const std::vector<std::string> kFilterBlock = {
    "block6.ip.8=10.0.0.1",     "block6.ip.12=10.0.0.2",    "block6.ip.16=10.0.0.3",
    "block6.ip.40=255.255.0.0", "block6.ip.44=255.255.0.0", "block6.ip.48=255.255.0.0"};

std::vector<std::string> With(std::vector<std::string> overrides, const std::string& more) {
  overrides.push_back(more);
  return overrides;
}

TEST(SecurityOnKqsim, LockedDeviceTakesAWriteOnlyAfterTheRightLogin) {
  fwtest::KqsimDocument device("kq40-209.ini", With(kFilterBlock, "password=1234"));
  ASSERT_TRUE(device.Opened());
  ASSERT_TRUE(device.Doc().LoginRequired());
  Pages pages(device.Doc());
  EXPECT_FALSE(pages.filter.OnSetActive());

  pages.Login("9999");
  EXPECT_EQ(pages.site.boxes, std::vector<int>{fw::IDS_AUTH_FAILED});
  EXPECT_TRUE(device.Doc().LoginRequired());
  // A write carrying the wrong password is refused by the device.
  pages.filter.m_address[1] = 0xC0A80002;
  pages.filter.OnEntryChanged(2);
  pages.filter.OnApply();
  EXPECT_EQ(pages.site.boxes.back(), fw::IDS_MODIFY_FAILED);
  EXPECT_EQ(fw::GetBE32(device.DeviceBlock(6).data() + 12), 0x0A000002u);

  pages.site.boxes.clear();
  pages.Login("1234");
  EXPECT_TRUE(pages.site.boxes.empty());
  EXPECT_FALSE(device.Doc().LoginRequired());
  EXPECT_TRUE(pages.filter.OnSetActive());
  EXPECT_EQ(device.Doc().Nodes()[0].header.Code(), fw::LoginCode{});

  // Entry 2 edited on the page; the switch and entry 1 changed behind
  // their bits, so the device keeps them.
  pages.filter.m_address[1] = 0xC0A80002;
  pages.filter.m_netmask[1] = 0xFFFFFF00;
  pages.filter.OnEntryChanged(2);
  pages.filter.m_enable = true;
  pages.filter.m_address[0] = 0xC0A80001;
  EXPECT_TRUE(pages.filter.OnApply());
  EXPECT_TRUE(pages.site.boxes.empty());
  const auto held = device.DeviceBlock(6);
  ASSERT_EQ(held.size(), 72u);
  EXPECT_EQ(fw::GetBE16(held.data() + 4), 0);
  EXPECT_EQ(fw::GetBE32(held.data() + 8), 0x0A000001u);
  EXPECT_EQ(fw::GetBE32(held.data() + 12), 0xC0A80002u);
  EXPECT_EQ(fw::GetBE32(held.data() + 44), 0xFFFFFF00u);
  EXPECT_EQ(fw::GetBE32(held.data() + 16), 0x0A000003u);
  EXPECT_EQ(fw::GetBE32(held.data() + 48), 0xFFFF0000u);
  // The page shows what the device read back.
  EXPECT_FALSE(pages.filter.m_enable);
  EXPECT_EQ(pages.filter.m_address[0], 0x0A000001u);
  EXPECT_EQ(pages.filter.m_address[1], 0xC0A80002u);
}

TEST(SecurityOnKqsim, NewPasswordLocksTheDeviceWithItAndAnEmptyOneClearsIt) {
  fwtest::KqsimDocument device("kq40-209.ini", {"password=1234"});
  ASSERT_TRUE(device.Opened());
  {
    Pages pages(device.Doc());
    pages.Login("1234");
    pages.ChangePassword("wxyz");
    EXPECT_EQ(pages.site.boxes, std::vector<int>{fw::IDS_CONFIG_OK});
    EXPECT_EQ(pages.site.closes, 1);
  }
  // The node opened again asks for the new password only.
  ASSERT_TRUE(device.Doc().OpenNode(0));
  EXPECT_TRUE(device.Doc().LoginRequired());
  {
    Pages pages(device.Doc());
    pages.Login("1234");
    EXPECT_TRUE(device.Doc().LoginRequired());
    pages.Login("wxyz");
    EXPECT_FALSE(device.Doc().LoginRequired());
    pages.site.boxes.clear();
    pages.ChangePassword("");
    EXPECT_EQ(pages.site.boxes, std::vector<int>{fw::IDS_CONFIG_OK});
  }
  ASSERT_TRUE(device.Doc().OpenNode(0));
  EXPECT_FALSE(device.Doc().LoginRequired());
  EXPECT_TRUE(device.Boxes().empty());
}

TEST(SecurityOnKqsim, FactoryResetRestoresTheProfilesBlocksAndClearsThePassword) {
  fwtest::KqsimDocument device("kq40-209.ini", {"password=1234"});
  ASSERT_TRUE(device.Opened());
  const auto original = device.DeviceBlock(6);
  Pages pages(device.Doc());
  // Over the network a locked device that nobody logged in to refuses.
  pages.security.m_factorySetting = true;
  pages.security.OnFactorySetting();
  EXPECT_EQ(pages.site.boxes, (std::vector<int>{fw::IDS_FACTORY_RESET_ASK, fw::IDS_CONFIG_FAILED}));

  pages.site.boxes.clear();
  pages.Login("1234");
  pages.filter.m_enable = true;
  pages.filter.OnEnableClicked();
  pages.filter.OnApply();
  ASSERT_EQ(fw::GetBE16(device.DeviceBlock(6).data() + 4), 1);
  pages.security.m_factorySetting = true;
  pages.security.OnFactorySetting();
  EXPECT_EQ(pages.site.boxes, (std::vector<int>{fw::IDS_FACTORY_RESET_ASK, fw::IDS_CONFIG_OK}));
  EXPECT_FALSE(pages.security.m_factorySetting);
  EXPECT_EQ(pages.site.closes, 2);
  EXPECT_EQ(device.DeviceBlock(6), original);
  ASSERT_TRUE(device.Doc().OpenNode(0));
  EXPECT_FALSE(device.Doc().LoginRequired());
}

}  // namespace
