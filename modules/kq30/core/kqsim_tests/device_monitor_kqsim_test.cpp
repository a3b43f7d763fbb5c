// The bit and word monitors end to end: a KQ-30 document on the real
// Zentlink (configuration blocks over UDP) and the real Halvo (Modbus TCP),
// both bound by name, against kqsim on 127.0.0.1. Timer ticks are calls.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/library_binding.h"
#include "modules/framework/core/zentlink/zentlink_device_link.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/framework/core/zentlink/halvo_modbus_link.h"
#include "modules/kq30/core/kq30_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fake_page_site.h"
#include "support/bound_libraries.h"
#include "support/quiet_services.h"

namespace {

// getenv returns null for an unset variable, which std::string must not be built from. An unset
// QRV_SOURCE_DIR therefore gives a profile path starting at "/sim/kqsim".
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// SetUp sets the remote address on these libraries and the last test reads it back through a
// second call, so both calls have to yield the same objects.
fwtest::BoundLibraries& Bound() { return fwtest::BindLibraries(comm::ZentlinkBinding::Gateway); }

using Services = fwtest::QuietServices;

// Starts no real timer: it only logs each request as "set id ms" or "kill id". The tests call
// OnTimer() themselves, which makes every poll happen at a known point.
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

// Each test gets its own simulator, document and opened node, with the bit and word pages loaded
// from that node. The fatal assertions in SetUp keep a test body from running when the device was
// not found or could not be opened.
class MonitorOnKqsim : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto device =
        kqsim::loadProfileFile(Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/kq30-155-master.ini",
                               kLists)
            .at(0);
    kqsim::KqSimOptions options;
    // Port 0 lets the system pick free ports, so runs do not collide. The real numbers are asked
    // for only after start().
    options.udpPort = 0;
    options.modbusTcp = true;
    options.modbusTcpPort = 0;
    m_sim = std::make_unique<kqsim::KqSim>(options);
    m_sim->addDevice(device);
    m_sim->start();
    // The gateway's Modbus port 502 goes to the simulator's.
    setenv("QRV_MODBUS_TCP_PORT", std::to_string(m_sim->modbusTcpPort()).c_str(), 1);
    // Environment variables last for the whole process. The final argument 1 overwrites, so each
    // test replaces the port left by the one before with that of its own simulator.
    setenv("QRV_MODBUS_TIMEOUT_MS", "300", 1);

    fwtest::BoundLibraries& libs = Bound();
    libs.zentlink.SetCommType(fw::kLinkEthernet);
    libs.zentlink.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
    // A copy, because Profile() returns a shared constant and the port must be changed for this
    // simulator only.
    m_profile = kq30::Profile();
    m_profile.remotePort = m_sim->udpPort();
    m_link = std::make_unique<fw::ZentlinkDeviceLink>(libs.zentlink);
    m_modbus = std::make_unique<fw::HalvoModbusLink>(libs.halvo);
    m_dir = std::filesystem::temp_directory_path() / ("gwmonkqsim." + std::to_string(getpid()));
    // The Modbus side gets a callback that sets the remote address on the same Zentlink library
    // the configuration link uses; the last test checks that address after stopping.
    fw::ModbusServices gateway{*m_modbus, [&libs](std::uint32_t address) {
                                  libs.zentlink.SetRemoteIPAddr(address);
                                }};
    m_doc = std::make_unique<gw::GatewayDocumentCore>(
        m_profile,
        fw::DocumentServices{*m_link, m_s.pacer, m_s.progress, m_s.ui, m_s.host, m_s.state,
                             m_dir.string()},
        std::move(gateway));
    m_doc->OnNewDocument();
    m_doc->Protocol().timing.replyTimeoutMs = 3000;  // loopback under load; no silent case
    m_doc->SearchModules();
    ASSERT_EQ(m_doc->Nodes().Count(), 1);
    ASSERT_TRUE(m_doc->OpenNode(0));

    page.SetDocument(m_doc.get());
    // The casts give the three pages one common pointer type for the list. All three share one
    // site, so a box raised by any of them ends up in the same place.
    for (fw::SettingsPage* p : {static_cast<fw::SettingsPage*>(&page),
                                static_cast<fw::SettingsPage*>(&page.BitPage()),
                                static_cast<fw::SettingsPage*>(&page.WordPage())}) {
      p->SetSite(&site);
    }
    page.BitPage().SetTimerSite(&timer);
    page.WordPage().SetTimerSite(&timer);
    // Comes last, once the node is open and the document, sites and timers are in place.
    page.LoadFromRecord();
  }

  // The pages are shut down while the simulator still runs. The error_code form of remove_all
  // reports a failure there instead of throwing.
  void TearDown() override {
    page.BitPage().OnDestroy();
    page.WordPage().OnDestroy();
    m_sim->stop();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  void Device(const std::function<void(kqsim::SimulatedDevice&)>& f) { m_sim->withDevice(0, f); }
  // Text() takes the column first, then the row. The four columns are station, device address,
  // Modbus address and value.
  static std::vector<std::string> Row(const gw::MonitorValueGrid& g, int row) {
    return {g.Text(0, row), g.Text(1, row), g.Text(2, row), g.Text(3, row)};
  }
  // Gathers boxes from both places they can be raised, the document's services and the page site,
  // so an empty result means neither showed one.
  std::vector<int> Boxes() const {
    std::vector<int> ids = m_s.ui.boxes;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }

  // Members are destroyed in reverse order: the page goes before the timer, site and document it
  // points to, and the document before the links and services it was given. Keep this order when
  // adding members.
  std::unique_ptr<kqsim::KqSim> m_sim;
  Services m_s;
  fw::ModuleProfile m_profile;
  std::unique_ptr<fw::ZentlinkDeviceLink> m_link;
  std::unique_ptr<fw::HalvoModbusLink> m_modbus;
  std::filesystem::path m_dir;
  std::unique_ptr<gw::GatewayDocumentCore> m_doc;
  fwtest::FakePageSite site;
  FakeTimer timer;
  gw::CMonitor1Dlg page;
};

TEST_F(MonitorOnKqsim, BitPollShowsTheSimulatorsPointsAndFollowsAChange) {
  Device([](kqsim::SimulatedDevice& d) {
    d.modbus.setBitPoint(0, true, true);
    d.modbus.setBitPoint(1, false, true);
    d.modbus.setBitPoint(2, true, false);  // the gateway has no valid value
  });
  gw::CBitDeviceDlg& bit = page.BitPage();
  bit.OnStartStop(true);
  ASSERT_TRUE(bit.Running());
  // Both pages log to the same timer, so this single entry also shows that starting the bit page
  // set no timer for the word page.
  EXPECT_EQ(timer.calls, std::vector<std::string>{"set 1652 500"});

  bit.OnTimer();
  const auto& values = bit.ValueGrid();
  using R = std::vector<std::string>;
  // The Modbus address is 100001 plus the device address: 0x0010 is 16, giving 100017.
  EXPECT_EQ(Row(values, 0), (R{"1", "0010H", "100017", "1"}));
  EXPECT_EQ(Row(values, 1), (R{"1", "0011H", "100018", "0"}));
  // The point holds true but is marked invalid, so the value reads X and the address loses its H.
  EXPECT_EQ(Row(values, 2), (R{"1", "0012", "100019", "X"}));
  // The list has three points, so the fourth row stays blank.
  EXPECT_EQ(Row(values, 3), (R{"", "", "", ""}));

  // The register the test changes shows its new value at the next tick.
  Device([](kqsim::SimulatedDevice& d) { d.modbus.setBitPoint(1, true, true); });
  bit.OnTimer();
  EXPECT_EQ(values.Text(3, 1), "1");
  EXPECT_TRUE(bit.Running());
  EXPECT_TRUE(Boxes().empty());
}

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
  // One register value, 0xFFFF, in three forms; decimal is signed, so it reads -1 after the K.
  for (const Case& c : {Case{"Hex", "HFFFF"}, Case{"Dec", "K-1"},
                        Case{"Bin", "B1111 1111 1111 1111"}}) {
    SCOPED_TRACE(c.format);
    // The format is set for row 0 only, and the tick that follows redraws the value in it.
    values.SetText(gw::MonitorValueGrid::kFormat, 0, c.format);
    word.OnTimer();
    // Word addresses count from 400001: 0x0100 is 256, giving 400257.
    EXPECT_EQ(Row(values, 0), (R{"1", "0100H", "400257", c.shown}));
    EXPECT_EQ(Row(values, 1), (R{"1", "0101", "400258", "X"}));
  }

  // The loop leaves the row on Bin, so Hex has to be set again before the next check.
  values.SetText(gw::MonitorValueGrid::kFormat, 0, "Hex");
  Device([](kqsim::SimulatedDevice& d) {
    d.modbus.setWordPoint(0, 0x1234, true);
    d.modbus.setWordPoint(1, 0x0012, true);
  });
  word.OnTimer();
  EXPECT_EQ(values.Text(3, 0), "H1234");
  EXPECT_EQ(Row(values, 1), (R{"1", "0101H", "400258", "H0012"}));
  EXPECT_TRUE(Boxes().empty());
}

// In kLists the bytes 03 01 00 10 at offset 6 of block 44 are amount 3, station 1 and address
// 0x0010. Overwriting only byte 6 therefore shortens the list and leaves its start alone.
TEST_F(MonitorOnKqsim, EachPollRereadsTheListsFromTheDevice) {
  gw::CBitDeviceDlg& bit = page.BitPage();
  bit.OnStartStop(true);
  ASSERT_TRUE(bit.Running());
  // The gateway's list changes behind the page: amount 3 -> 1.
  Device([](kqsim::SimulatedDevice& d) { d.config->setBlockBytes(44, 6, {0x01}); });
  bit.OnTimer();  // shows the old list, then reads the new one
  EXPECT_EQ(bit.AddressGrid().Text(gw::MonitorAddressGrid::kAmount, 0), "1");
  // This second tick is the first to poll with the shortened list, so row 1, filled until now,
  // goes blank.
  bit.OnTimer();
  EXPECT_EQ(bit.ValueGrid().Text(1, 1), "");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MonitorOnKqsim, StoppingGivesTheConfigurationLinkItsAddressBack) {
  gw::CWordDeviceDlg& word = page.WordPage();
  word.OnStartStop(true);
  ASSERT_TRUE(word.Running());
  word.OnTimer();
  word.OnStartStop(false);
  EXPECT_FALSE(word.Running());
  EXPECT_EQ(word.ValueGrid().Text(3, 0), "");
  EXPECT_EQ(Bound().zentlink.GetRemoteIPAddr(), INADDR_LOOPBACK);
  // The configuration link still reaches the device.
  EXPECT_TRUE(m_doc->OpenNode(0));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
