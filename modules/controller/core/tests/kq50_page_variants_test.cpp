// The family's IP Filter and Security pages: entries 5-8 go back as read,
// a refused login leaves the node's header, the login text goes with the
// sheet, and a password change waits for a stopped controller.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/kq50/core/kq50_profile.h"

namespace {

using ctltest::Bytes;
using ctltest::FamilyPageHarness;

// The block is 8 bytes of head, eight begin addresses from byte 8 and eight end addresses from
// byte 40, 72 bytes in all. Each entry gets its own last byte, so one that is lost or moved on the
// way back shows in the comparison.
fwtest::FakeDevice FilterDevice() {
  fwtest::FakeDevice d = ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000001);
  Bytes b(72, 0);
  b[5] = 1;  // enabled
  for (int i = 0; i < 8; ++i) {
    b[8 + 4 * i] = 10;
    b[11 + 4 * i] = static_cast<std::uint8_t>(i + 1);   // begin 10.0.0.(i+1)
    b[40 + 4 * i] = 10;
    b[43 + 4 * i] = static_cast<std::uint8_t>(i + 101);  // end 10.0.0.(i+101)
  }
  d.blocks[6] = b;
  return d;
}

TEST(Kq50IpFilter, ShowsFourEntriesAndSendsAllEightBack) {
  FamilyPageHarness<ctl::CIPFilterDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(FilterDevice()));
  EXPECT_EQ(p.page.m_shownEntries, 4);
  EXPECT_EQ(p.page.m_firstColumnTitle, "Begin IP Address");
  EXPECT_EQ(p.page.m_secondColumnTitle, "End IP Address");
  // m_address is indexed from 0 while OnEntryChanged() takes the entry number from 1, so index 1
  // and number 2 mean the same entry.
  p.page.m_address[1] = 0x0A000063;  // entry 2 begins at 10.0.0.99
  p.page.OnEntryChanged(2);
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Starting from the device's own bytes makes the comparison cover entries 5-8, which the page
  // doesn't show but must return unchanged.
  Bytes expected = FilterDevice().blocks[6];
  expected[0] = 0x20;  // entry 2: 0x80000000 >> 2
  // Last byte of the second begin address: 8 + 4 * 1 + 3 = 15.
  expected[15] = 99;
  EXPECT_EQ(writes[0], expected);
}

TEST(Kq50Security, RefusedLoginKeepsTheHeaderAndTheTextGoesWithTheSheet) {
  auto device = ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000001);
  device.loginState = fw::kLoginRequired;
  device.password = "1234";
  FamilyPageHarness<ctl::CSecurityDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(device));
  // A copy, taken before the login, so that a change to the node's header can be seen afterwards.
  const fw::RequestHeader before = p.h.nodes()[0].header;
  ASSERT_TRUE(p.h.doc->LoginRequired());
  p.page.m_loginPassword = "9999";
  p.page.OnLogin();
  EXPECT_EQ(p.h.nodes()[0].header, before);
  EXPECT_TRUE(p.h.doc->LoginRequired());
  // The code went out in the login request, never into the record.
  ASSERT_FALSE(p.h.link.sentRequests.empty());
  const Bytes& login = p.h.link.sentRequests.back();
  // Words are read high byte first; the typed code follows as plain characters from byte 20.
  EXPECT_EQ(ctltest::Word(login, 8), 6);
  EXPECT_EQ(ctltest::Word(login, 18), 2);
  EXPECT_EQ(std::string(login.begin() + 20, login.begin() + 24), "9999");
  // The same page logs in again after the refusal. Only the matching code lifts the requirement,
  // and the document's protocol data then holds it.
  p.page.m_loginPassword = "1234";
  p.page.OnLogin();
  EXPECT_FALSE(p.h.doc->LoginRequired());
  EXPECT_EQ(p.h.doc->Protocol().loginPassword, "1234");
}

TEST(Kq50Security, LoginTextDroppedWhenThePageGoes) {
  FamilyPageHarness<ctl::CIPFilterDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(FilterDevice()));
  {
    // The inner scope ends the dialog's life while the document lives on. The text is put in after
    // SetDocument(), so only the dialog's destruction can account for its being empty afterwards.
    ctl::CSecurityDlg security;
    security.SetDocument(p.h.doc.get());
    p.h.doc->Protocol().loginPassword = "1234";
  }
  EXPECT_EQ(p.h.doc->Protocol().loginPassword, "");
}

TEST(Kq50Security, PasswordChangeWaitsForAStoppedController) {
  FamilyPageHarness<ctl::CSecurityDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(FilterDevice()));
  p.h.runStatus.replyByte = 0x31;
  p.page.m_modify = true;
  p.page.OnModify();
  // Both fields match, so a mismatch can't be what refuses the change; box 992 confirms that the
  // run state did.
  p.page.m_password = p.page.m_confirmPassword = "4321";
  EXPECT_FALSE(p.page.OnApply());
  EXPECT_TRUE(p.h.link.sentRequests.empty());
  ASSERT_EQ(p.h.ui.boxes.size(), 1u);
  EXPECT_EQ(p.h.ui.boxes[0].id, 992);
}

}  // namespace
