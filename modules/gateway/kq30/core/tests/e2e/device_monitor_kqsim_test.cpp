// The bit and word monitors end to end: a KQ-30 document on the real
// Zentlink (configuration blocks over UDP) and the real Halvo (Modbus TCP),
// both bound by name, against kqsim on 127.0.0.1. Timer ticks are calls.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/library_binding.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/gateway/kq30/core/kq30_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fake_page_site.h"
#include "support/modbus_kqsim_document.h"

namespace {

// Records timer requests as text instead of running them, so a test fires a tick by calling
// OnTimer itself and can compare the requests, such as "set 1652 500" for id 1652 at 500 ms.
struct FakeTimer : fw::PageTimer {
  std::vector<std::string> calls;
  void SetTimer(int id, int ms) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
  }
  void KillTimer(int id) override { calls.push_back("kill " + std::to_string(id)); }
};

// Bit list: station 1, three points from 0x0010 (kind 1). Word list:
// station 1, two points from 0x0100 (kind 4).
const std::vector<std::string> kLists = {
    "ip=127.0.0.1",          "block44.hex.6=03010010", "block44.u8.808=1",
    "block44.hex.408=02010100", "block44.u8.908=4",
};

class MonitorOnKqsim : public ::testing::Test,
                       protected fwtest::ModbusKqsimDocument<gw::GatewayDocumentCore> {
 protected:
  // googletest still calls TearDown when an ASSERT fails here, so the OnDestroy calls there must
  // cope with pages that were never given a document.
  void SetUp() override {
    // Set before the document starts, so that the short timeout is in place before any library
    // traffic.
    setenv("QRV_MODBUS_TIMEOUT_MS", "300", 1);
    StartDocument(comm::ZentlinkBinding::Gateway, "kq30-155-master.ini", kLists, kq30::Profile(),
                  "gwmonkqsim");
    ASSERT_TRUE(SearchAndOpen());

    page.SetDocument(m_doc.get());
    // The casts give the list one element type; the three pages have different classes and the
    // loop could not deduce it otherwise.
    for (fw::SettingsPage* p : {static_cast<fw::SettingsPage*>(&page),
                                static_cast<fw::SettingsPage*>(&page.BitPage()),
                                static_cast<fw::SettingsPage*>(&page.WordPage())}) {
      p->SetSite(&site);
    }
    page.BitPage().SetTimerSite(&timer);
    page.WordPage().SetTimerSite(&timer);
    page.LoadFromRecord();
  }

  void TearDown() override {
    // The pages go down first, while the document they use still runs.
    page.BitPage().OnDestroy();
    page.WordPage().OnDestroy();
    StopDocument();
  }

  void Device(const std::function<void(kqsim::SimulatedDevice&)>& f) { m_sim->withDevice(0, f); }
  static std::vector<std::string> Row(const fw::MonitorValueGrid& g, int row) {
    return {g.Text(0, row), g.Text(1, row), g.Text(2, row), g.Text(3, row)};
  }
  // Joins the boxes raised through the document with those raised on the page, so an empty result
  // covers both.
  std::vector<int> Boxes() const {
    std::vector<int> ids = m_s.ui.boxes;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }

  fwtest::FakePageSite site;
  FakeTimer timer;
  gw::CMonitor1Dlg page;
};

// The third argument of setBitPoint marks a point as valid. Point numbers count from the list's
// start: point 0 is address 0x0010, shown as 100001 + 16 = 100017. An invalid point shows X and
// loses the H after its address.
TEST_F(MonitorOnKqsim, BitPollShowsTheSimulatorsPointsAndFollowsAChange) {
  Device([](kqsim::SimulatedDevice& d) {
    d.modbus.setBitPoint(0, true, true);
    d.modbus.setBitPoint(1, false, true);
    d.modbus.setBitPoint(2, true, false);  // the gateway has no valid value
  });
  gw::CBitDeviceDlg& bit = page.BitPage();
  bit.OnStartStop(true);
  ASSERT_TRUE(bit.Running());
  EXPECT_EQ(timer.calls, std::vector<std::string>{"set 1652 500"});

  bit.OnTimer();
  const auto& values = bit.ValueGrid();
  using R = std::vector<std::string>;
  EXPECT_EQ(Row(values, 0), (R{"1", "0010H", "100017", "1"}));
  EXPECT_EQ(Row(values, 1), (R{"1", "0011H", "100018", "0"}));
  EXPECT_EQ(Row(values, 2), (R{"1", "0012", "100019", "X"}));
  EXPECT_EQ(Row(values, 3), (R{"", "", "", ""}));

  // The register the test changes shows its new value at the next tick.
  Device([](kqsim::SimulatedDevice& d) { d.modbus.setBitPoint(1, true, true); });
  bit.OnTimer();
  EXPECT_EQ(values.Text(3, 1), "1");
  EXPECT_TRUE(bit.Running());
  EXPECT_TRUE(Boxes().empty());
}

// Word references start at 400001, so 0x0100 gives 400001 + 256 = 400257. 0xFFFF as Dec reads as a
// signed 16-bit value, hence K-1. The second point is given 0x0012 but marked invalid, so X
// appears in place of the number.
TEST_F(MonitorOnKqsim, WordPollShowsValuesInTheRowsFormatAndFollowsAChange) {
  Device([](kqsim::SimulatedDevice& d) {
    d.modbus.setWordPoint(0, 0xFFFF, true);
    d.modbus.setWordPoint(1, 0x0012, false);
  });
  gw::CWordDeviceDlg& word = page.WordPage();
  word.OnStartStop(true);
  ASSERT_TRUE(word.Running());
  EXPECT_EQ(timer.calls, std::vector<std::string>{"set 1702 300"});

  auto& values = word.ValueGrid();
  using R = std::vector<std::string>;
  struct Case {
    std::string format, shown;
  };
  for (const Case& c : {Case{"Hex", "HFFFF"}, Case{"Dec", "K-1"},
                        Case{"Bin", "B1111 1111 1111 1111"}}) {
    SCOPED_TRACE(c.format);
    values.SetText(fw::MonitorValueGrid::kFormat, 0, c.format);
    word.OnTimer();
    EXPECT_EQ(Row(values, 0), (R{"1", "0100H", "400257", c.shown}));
    EXPECT_EQ(Row(values, 1), (R{"1", "0101", "400258", "X"}));
  }

  values.SetText(fw::MonitorValueGrid::kFormat, 0, "Hex");
  Device([](kqsim::SimulatedDevice& d) {
    d.modbus.setWordPoint(0, 0x1234, true);
    d.modbus.setWordPoint(1, 0x0012, true);
  });
  word.OnTimer();
  EXPECT_EQ(values.Text(3, 0), "H1234");
  EXPECT_EQ(Row(values, 1), (R{"1", "0101H", "400258", "H0012"}));
  EXPECT_TRUE(Boxes().empty());
}

// The first byte of the list, at offset 6, is the amount. A changed amount takes two ticks to
// reach the value grid: the first updates the address grid, the second empties the value row
// beyond the new amount.
TEST_F(MonitorOnKqsim, EachPollRereadsTheListsFromTheDevice) {
  gw::CBitDeviceDlg& bit = page.BitPage();
  bit.OnStartStop(true);
  ASSERT_TRUE(bit.Running());
  // The gateway's list changes behind the page: amount 3 -> 1.
  Device([](kqsim::SimulatedDevice& d) { d.config->setBlockBytes(44, 6, {0x01}); });
  bit.OnTimer();  // shows the old list, then reads the new one
  EXPECT_EQ(bit.AddressGrid().Text(fw::MonitorAddressGrid::kAmount, 0), "1");
  bit.OnTimer();
  EXPECT_EQ(bit.ValueGrid().Text(1, 1), "");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MonitorOnKqsim, StoppingGivesTheConfigurationLinkItsAddressBack) {
  gw::CWordDeviceDlg& word = page.WordPage();
  word.OnStartStop(true);
  ASSERT_TRUE(word.Running());
  // One tick fills the grid first, so that the empty cell after the stop shows it was cleared.
  word.OnTimer();
  word.OnStartStop(false);
  EXPECT_FALSE(word.Running());
  EXPECT_EQ(word.ValueGrid().Text(3, 0), "");
  // Binding again by name is expected to reach the same library state the document uses. The
  // address is compared in host byte order: INADDR_LOOPBACK is 0x7F000001.
  EXPECT_EQ(fwtest::BindLibraries(comm::ZentlinkBinding::Gateway).zentlink.GetRemoteIPAddr(),
            INADDR_LOOPBACK);
  // The configuration link still reaches the device.
  EXPECT_TRUE(m_doc->OpenNode(0));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
