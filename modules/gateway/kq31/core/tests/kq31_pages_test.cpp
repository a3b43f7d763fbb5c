// KQ-31's pages: the nine of its sheet, and the Basic and User Define pages
// with KQ-31's ranges (whole 16-bit timers, ports from 1024, frames up to
// 256 bytes) and frame rules that combine.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/variant_limits.h"
#include "modules/gateway/core/tests/gateway_page_fixture.h"
#include "modules/gateway/kq31/core/kq31_page_set.h"

namespace {

using gw::CBasicDlg;
using gw::CUserDefDlg;
using gwtest::Bytes;

TEST(Kq31Pages, NinePagesForEveryNodeWithKq31Limits) {
  std::vector<int> ids;
  for (const fw::PageEntry& p : kq31::Pages()) {
    ids.push_back(p.dialogId);
    const bool limited = p.dialogId == gw::IDD_BASIC || p.dialogId == gw::IDD_USER_DEF;
    EXPECT_EQ(p.variant, limited ? &kq31::Limits() : nullptr) << p.dialogId;
  }
  EXPECT_EQ(ids, (std::vector<int>{600, 601, 602, 603, 606, 604, 609, 610, 611}));
  // The Basic page's own rules: range labels, Mode kept for User Define,
  // COM1 only under a device server, a refused Delay Time not focused.
  const gw::BasicRules& rules = kq31::Limits().basic;
  EXPECT_TRUE(rules.timerRangeLabels);
  EXPECT_TRUE(rules.userDefineKeepsMode);
  EXPECT_TRUE(rules.deviceServerCom1Only);
  EXPECT_FALSE(rules.delayRefusalFocuses);
}

// A page of the given kind built with KQ-31's limits, on an opened gateway.
template <class Page>
struct Kq31Page {
  gwtest::GatewayPageFixture<Page> f;
  Page page;
  template <class Limits>
  Kq31Page(const Limits& limits, std::uint16_t serialWord, std::map<std::uint16_t, Bytes> blocks)
      : page(limits) {
    f.Open(serialWord, 0x0155, blocks);
    page.SetDocument(f.h.doc.get());
    page.SetSite(&f.site);
    page.OnInitDialog();
    f.h.link.sentRequests.clear();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : f.site.boxes) t.push_back(b.text);
    return t;
  }
};

TEST(Kq31Basic, TimersTakeTheWholeWord) {
  struct Case { std::string keepAlive, timeout, delay; bool accepted; };
  const Case cases[] = {
      {"65535", "65535", "0", true},
      {"4", "1000", "0", false},
      {"60", "65536", "0", false},
      {"60", "1000", "65536", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepAlive + " " + c.timeout + " " + c.delay);
    Kq31Page<CBasicDlg> p(kq31::Limits().timers, 0x0301, {});
    // The device answers block 11 with all 132 bytes.
    p.f.h.link.tamper = [](Bytes& reply, int) {
      if (fw::RequestHeader::FromBytes(reply.data()).BlockId() == 11 && reply.size() < 168)
        reply.resize(168);
    };
    p.page.m_keepAlive = c.keepAlive;
    p.page.m_modbusTimeout = c.timeout;
    p.page.m_delay = c.delay;
    p.page.OnSerialFieldChanged();
    p.page.OnApply();
    EXPECT_EQ(p.Texts().empty(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(p.Texts(), std::vector<std::string>{"Out of range"});
    }
    EXPECT_EQ(p.f.Writes().empty(), !c.accepted);
  }
}

// Block 13 with both ports on ports from 4001, fixed frames of 8 bytes.
Bytes Block13(std::uint8_t flags) {
  Bytes b(CUserDefDlg::kBlockSize);
  for (int port = 0; port < 2; ++port) {
    std::uint8_t* q = b.data() + CUserDefDlg::kPortOffset[port];
    fw::PutBE32(q + CUserDefDlg::kDestIp, 0x7F000001 + port);
    fw::PutBE16(q + CUserDefDlg::kDestPort, 5000);
    fw::PutBE16(q + CUserDefDlg::kListenPort, 4001 + port);
    fw::PutBE16(q + CUserDefDlg::kFixLength, 8);
    q[CUserDefDlg::kStartCount] = q[CUserDefDlg::kStopCount] = 1;
    q[CUserDefDlg::kFlags] = flags;
  }
  return b;
}

constexpr std::uint16_t kUdCom1Master = 0x0800, kUdCom1Slave = 0x0C00;

TEST(Kq31UserDefine, PortsFrom1024AndFramesUpTo256) {
  struct Case {
    const char* what;
    std::function<void(CUserDefDlg::PortValues&)> set;
    std::string refusal;  // empty: written
    // The port's role: the listen port is the master's field, the
    // destination the slave's (the other one is greyed and not checked).
    std::uint16_t word = kUdCom1Master;
  };
  const Case cases[] = {
      {"listen 1024", [](auto& v) { v.listenPort = "1024"; }, ""},
      {"listen 1023", [](auto& v) { v.listenPort = "1023"; }, "Listen Port range in [1024-65535]"},
      {"destination 1023", [](auto& v) { v.destPort = "1023"; },
       "Destination Port range in [1024-65535]", kUdCom1Slave},
      {"length 256", [](auto& v) { v.fixLength = "256"; }, ""},
      {"length 257", [](auto& v) { v.fixLength = "257"; }, "Fix length range in [1-256]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kq31Page<CUserDefDlg> p(kq31::Limits().userDefine, c.word,
                            {{13, Block13(CUserDefDlg::kFlagFix)}});
    c.set(p.page.m_port[0]);
    p.page.OnValueChanged();
    p.page.OnApply();
    const auto writes = p.f.Writes();
    if (!c.refusal.empty()) {
      EXPECT_EQ(p.Texts(), std::vector<std::string>{c.refusal});
      EXPECT_TRUE(writes.empty());
      continue;
    }
    EXPECT_TRUE(p.Texts().empty());
    ASSERT_EQ(writes.size(), 1u);
    const std::uint8_t* port = writes[0].second.data() + CUserDefDlg::kPortOffset[0];
    if (c.what == std::string("length 256")) {
      EXPECT_EQ(fw::GetBE16(port + CUserDefDlg::kFixLength), 256);
    } else {
      EXPECT_EQ(fw::GetBE16(port + CUserDefDlg::kListenPort), 1024);
    }
  }
}

TEST(Kq31UserDefine, FrameRulesCombineAndLoadingMarksNothing) {
  Kq31Page<CUserDefDlg> p(kq31::Limits().userDefine, kUdCom1Master,
                          {{13, Block13(CUserDefDlg::kFlagFix | CUserDefDlg::kFlagStop)}});
  const auto& c = CUserDefDlg::kControls[0];
  auto& v = p.page.m_port[0];
  // Loaded as stored: both rules ticked, their controls on, nothing changed.
  EXPECT_TRUE(v.fix && v.stop && !v.start);
  EXPECT_TRUE(p.page.IsControlEnabled(c.fixLength));
  EXPECT_TRUE(p.page.IsControlEnabled(c.stopCount));
  EXPECT_FALSE(p.page.IsControlEnabled(c.startCount));
  EXPECT_EQ(p.page.Mask(0), 0u);
  EXPECT_FALSE(p.page.IsModified());

  v.start = true;
  p.page.OnStartItem(0);
  EXPECT_TRUE(v.fix && v.start && v.stop);
  EXPECT_TRUE(p.page.IsControlEnabled(c.startCount));
  EXPECT_EQ(p.page.Mask(0), CUserDefDlg::kChanged);
  p.page.OnApply();
  const auto writes = p.f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].second[CUserDefDlg::kPortOffset[0] + CUserDefDlg::kFlags],
            CUserDefDlg::kFlagFix | CUserDefDlg::kFlagStart | CUserDefDlg::kFlagStop);
}

}  // namespace
