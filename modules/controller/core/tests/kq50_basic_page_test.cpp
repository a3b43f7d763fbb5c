// The family's Basic page: what it loads from block 0, the bytes of the
// block it writes (built here by hand from the block's layout), the IP
// configuration rule, the keep-alive range, the empty name, and the run
// state asked before the write.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "modules/controller/core/basic_page.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"

namespace {

using ctl::CBasicDlg;
using ctltest::Bytes;
using ctltest::FamilyPageHarness;

// A KQ-50 at 192.168.1.10/255.255.255.0 via 192.168.1.1, Static, keep-alive
// 30 s, named "PLC-A"; block 0 merges writes by its mask as the device does.
fwtest::FakeDevice Controller() {
  fwtest::FakeDevice d = ctltest::FamilyDevice(kq50::Profile(), 1, 0xC0A8010A);
  Bytes b(64, 0);
  const char name[] = "PLC-A";
  std::copy(name, name + 5, b.begin() + 4);
  const std::uint8_t fields[] = {192, 168, 1, 10, 255, 255, 255, 0, 192, 168, 1, 1};
  std::copy(std::begin(fields), std::end(fields), b.begin() + 36);
  b[52] = 0xAA;  // carried unchanged
  b[62] = 0x00;
  b[63] = 30;
  d.blocks[0] = b;
  d.fields[0] = {{0x80000000, 4, 32}, {0x40000000, 36, 4}, {0x20000000, 40, 4},
                 {0x10000000, 44, 4}, {0x02000000, 58, 2}, {0x00800000, 62, 2}};
  return d;
}

TEST(Kq50Basic, LoadsBlockZero) {
  FamilyPageHarness<CBasicDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(Controller()));
  EXPECT_EQ(p.page.m_name, "PLC-A");
  EXPECT_EQ(p.page.m_ipConfig, 0);
  EXPECT_EQ(p.page.m_ip, 0xC0A8010Au);
  EXPECT_EQ(p.page.m_netmask, 0xFFFFFF00u);
  EXPECT_EQ(p.page.m_gateway, 0xC0A80101u);
  EXPECT_EQ(p.page.m_keepAlive, "30");
  EXPECT_TRUE(p.page.IsControlEnabled(CBasicDlg::IDC_IP));
  EXPECT_FALSE(p.page.IsControlShownByPage(CBasicDlg::IDC_LANGUAGE));
}

TEST(Kq50Basic, WritesTheBlockAsBuiltByHand) {
  FamilyPageHarness<CBasicDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(Controller()));
  p.page.m_name = "PLC-B";
  p.page.OnNameChanged();
  p.page.m_keepAlive = "65535";
  p.page.OnKeepAliveChanged();
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected(64, 0);
  const std::uint8_t head[] = {0x80, 0x80, 0x00, 0x00, 'P', 'L', 'C', '-', 'B'};
  std::copy(std::begin(head), std::end(head), expected.begin());
  const std::uint8_t fields[] = {192, 168, 1, 10, 255, 255, 255, 0, 192, 168, 1, 1};
  std::copy(std::begin(fields), std::end(fields), expected.begin() + 36);
  expected[62] = 0xFF;
  expected[63] = 0xFF;
  EXPECT_EQ(writes[0], expected);
  // Read back and loaded again.
  EXPECT_EQ(p.page.m_name, "PLC-B");
  EXPECT_EQ(p.page.m_keepAlive, "65535");
  EXPECT_TRUE(p.site.boxes.empty());
}

TEST(Kq50Basic, IpConfigurationRule) {
  struct Case {
    int choice;
    std::uint32_t ip;
    std::uint32_t mask;  // of the write; 0: nothing written
  };
  const Case cases[] = {
      {1, 0xC0A8010A, 0x72000000},  // DHCP: configuration and all three addresses
      {2, 0xC0A8010A, 0x72000000},  // BOOTP
      {0, 0xC0A8010A, 0x00000000},  // back to Static, nothing else differs
      {0, 0xC0A8010B, 0x40000000},  // back to Static with another address
  };
  for (const Case& c : cases) {
    FamilyPageHarness<CBasicDlg> p(kq50::Profile());
    ASSERT_TRUE(p.OpenPage(Controller()));
    p.page.m_ipConfig = c.choice == 0 ? 1 : c.choice;
    p.page.OnIpConfigChanged();
    p.page.m_ipConfig = c.choice;
    p.page.OnIpConfigChanged();
    if (c.ip != p.page.m_ip) {
      p.page.m_ip = c.ip;
      p.page.OnIpChanged();
    }
    ASSERT_TRUE(p.page.OnApply());
    const auto writes = p.Writes();
    if (c.mask == 0) {
      EXPECT_TRUE(writes.empty()) << c.choice;
      continue;
    }
    ASSERT_EQ(writes.size(), 1u) << c.choice;
    EXPECT_EQ(ctltest::Word(writes[0], 0), c.mask >> 16) << c.choice;
    EXPECT_EQ(ctltest::Word(writes[0], 2), c.mask & 0xFFFF);
    EXPECT_EQ(ctltest::Word(writes[0], 58), c.choice == 0 ? 0 : c.choice);
  }
}

TEST(Kq50Basic, KeepAliveRange) {
  struct Case {
    const char* text;
    bool accepted;
  };
  for (const Case& c : {Case{"4", false}, Case{"5", true}, Case{"65535", true}, Case{"65536", false},
                        Case{"", false}, Case{"00007", true}}) {
    FamilyPageHarness<CBasicDlg> p(kq50::Profile());
    ASSERT_TRUE(p.OpenPage(Controller()));
    p.page.m_keepAlive = c.text;
    p.page.OnKeepAliveChanged();
    EXPECT_EQ(p.page.OnApply(), c.accepted) << c.text;
    EXPECT_EQ(p.Writes().size(), c.accepted ? 1u : 0u) << c.text;
    if (!c.accepted) {
      ASSERT_EQ(p.site.boxes.size(), 1u);
      EXPECT_EQ(p.site.boxes[0].id, 991);
      EXPECT_EQ(p.site.boxes[0].text, "Out of range");
      EXPECT_EQ(p.page.m_keepAlive, "30");  // the stored value shown again
      EXPECT_EQ(p.site.focused.back(), CBasicDlg::IDC_KEEP_ALIVE);
    }
  }
}

TEST(Kq50Basic, EmptyNameRefusesAndKeepsTheEdits) {
  FamilyPageHarness<CBasicDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(Controller()));
  p.page.m_name = "";
  p.page.OnNameChanged();
  p.page.m_gateway = 0xC0A801FE;
  p.page.OnGatewayChanged();
  EXPECT_FALSE(p.page.OnApply());
  EXPECT_TRUE(p.h.link.sentRequests.empty());
  ASSERT_EQ(p.site.boxes.size(), 1u);
  EXPECT_EQ(p.site.boxes[0].text, "The module name can't be empty.");
  EXPECT_EQ(p.site.boxes[0].id, 2160);
  EXPECT_EQ(p.page.m_gateway, 0xC0A801FEu);
  EXPECT_TRUE(p.page.IsModified());
}

TEST(Kq50Basic, RunningControllerGetsNoWrite) {
  FamilyPageHarness<CBasicDlg> p(kq50::Profile());
  ASSERT_TRUE(p.OpenPage(Controller()));
  p.h.runStatus.replyByte = 0x31;
  p.page.m_name = "PLC-B";
  p.page.OnNameChanged();
  EXPECT_FALSE(p.page.OnApply());
  EXPECT_TRUE(p.h.link.sentRequests.empty());
  ASSERT_EQ(p.h.ui.boxes.size(), 1u);
  EXPECT_EQ(p.h.ui.boxes[0].id, 992);
  // The status was asked of the node's own address over Modbus TCP.
  EXPECT_EQ(p.h.runStatus.calls.front(), "tcp 192.168.1.10");
  EXPECT_EQ(p.page.m_name, "PLC-B");
  EXPECT_TRUE(p.page.IsModified());
}

// What the run state makes of Apply: a running controller (992) and a No
// to the question about an unreadable state fail it with the edits kept;
// once the controller stops, the next Apply writes the kept edit alone.
TEST(Kq50Basic, RunStateDecidesTheApply) {
  struct Case {
    const char* what;
    std::uint8_t byte;
    int result;  // of the status reply; -1: nothing readable came back
    fw::BoxAnswer answer;
    bool applied;
    int box;  // -1: none; 0: our question
  };
  const Case cases[] = {
      {"stopped", 0x30, 1, fw::BoxAnswer::No, true, -1},
      {"running", 0x31, 1, fw::BoxAnswer::Yes, false, 992},
      {"unreadable, No", 0x30, -1, fw::BoxAnswer::No, false, 0},
      {"unreadable, Yes", 0x30, -1, fw::BoxAnswer::Yes, true, 0},
  };
  // Block 0 as the device holds it after the name "PLC-B" was written
  // with the name's bit alone.
  Bytes renamed = Controller().blocks[0];
  std::fill(renamed.begin() + 4, renamed.begin() + 36, 0);
  const char name[] = "PLC-B";
  std::copy(name, name + 5, renamed.begin() + 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FamilyPageHarness<CBasicDlg> p(kq50::Profile());
    ASSERT_TRUE(p.OpenPage(Controller()));
    p.h.runStatus.replyByte = c.byte;
    p.h.runStatus.responseResult = c.result;
    p.h.ui.yesNoAnswer = c.answer;
    p.page.m_name = "PLC-B";
    p.page.OnNameChanged();
    EXPECT_EQ(p.page.OnApply(), c.applied);
    if (c.box < 0) {
      EXPECT_TRUE(p.h.ui.boxes.empty());
    } else {
      ASSERT_EQ(p.h.ui.boxes.size(), 1u);
      EXPECT_EQ(p.h.ui.boxes[0].id, c.box);
    }
    EXPECT_EQ(p.page.m_name, "PLC-B");
    EXPECT_EQ(p.page.IsModified(), !c.applied);
    if (!c.applied) {
      EXPECT_TRUE(p.h.link.sentRequests.empty());
      // The controller stopped: the kept edit goes out on the next Apply.
      p.h.runStatus.replyByte = 0x30;
      p.h.runStatus.responseResult = 1;
      EXPECT_TRUE(p.page.OnApply());
    }
    const auto writes = p.Writes();
    ASSERT_EQ(writes.size(), 1u);
    Bytes expected = renamed;
    expected[0] = 0x80, expected[1] = 0, expected[2] = 0, expected[3] = 0;
    expected[52] = 0;  // the page sends its own fields only; the device keeps 0xAA
    EXPECT_EQ(writes[0], expected);
    EXPECT_EQ(p.h.link.devices[0].blocks[0], renamed);
  }
}

TEST(Kq60Basic, OffersStaticAndDhcpOnly) {
  FamilyPageHarness<CBasicDlg> p(kq60::Profile(), 2);
  EXPECT_EQ(p.page.IpConfigChoices(), 2);
}

}  // namespace
