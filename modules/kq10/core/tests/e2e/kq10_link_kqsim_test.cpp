// KQ-10's document on the real Zentlink against kqsim's KQ-10s, over UDP to
// one address, over a UDP broadcast (inside the private network namespace)
// and over a pseudo-terminal as a COM port: the devices found once each in
// node-number order, "No KQ-10 module found" and its output line for none,
// the thirteen blocks read in order (a short block 0x08 reply too), and
// the three tries of a block read under every reply fault. Sleeps are
// counted, not slept; a reply wait lasts 300 ms.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "comm/library_binding.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/bound_libraries.h"
#include "support/fakes.h"

namespace {

enum class Wire { Udp, Broadcast, Serial };

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

const ZentlinkApi& Zentlink() { return fwtest::BindLibraries(comm::ZentlinkBinding::All).zentlink; }

constexpr int kCom = 7;

class Kq10Link : public ::testing::TestWithParam<Wire> {
 protected:
  void SetUp() override {
    if (GetParam() == Wire::Broadcast && Env("QRV_TEST_NETNS").empty())
      GTEST_SKIP() << "a broadcast needs the private network namespace";
    // A serial reply gets as long as one over UDP (the document's 300 ms below).
    setenv("QRV_SERIAL_WAIT_MS", "300", 1);
  }
  void TearDown() override {
    m_doc.reset();
    m_link.reset();
    if (m_sim) m_sim->stop();
    unsetenv(("QRV_COM" + std::to_string(kCom)).c_str());
    unsetenv("QRV_CONFIG_PORT");
    if (GetParam() == Wire::Broadcast) Zentlink().SetHostIPAddr(0);
  }

  bool Serial() const { return GetParam() == Wire::Serial; }

  // The devices of these profiles (with overrides after a comma), then a
  // KQ-10 document on the link of this test's wire.
  void Start(const std::vector<std::string>& profiles) {
    kqsim::KqSimOptions o;
    o.udp = !Serial();
    o.udpPort = 0;
    if (GetParam() == Wire::Broadcast) o.udpAddress = "0.0.0.0";
    m_sim = std::make_unique<kqsim::KqSim>(o);
    for (const std::string& p : profiles) {
      std::vector<std::string> overrides = {"ip=127.0.0.1"};
      std::string file = p;
      if (const auto comma = p.find(','); comma != std::string::npos) {
        file = p.substr(0, comma);
        overrides.push_back(p.substr(comma + 1));
      }
      m_sim->addDevice(
          kqsim::loadProfileFile(Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/" + file, overrides).at(0),
          Serial());
    }
    m_sim->start();
    const ZentlinkApi& z = Zentlink();
    if (Serial()) {
      setenv(("QRV_COM" + std::to_string(kCom)).c_str(), m_sim->ptyPath(0).c_str(), 1);
      z.SetCommType(fw::kLinkSerial);
      z.SetCOMPortNum(kCom);
    } else {
      setenv("QRV_CONFIG_PORT", std::to_string(m_sim->udpPort()).c_str(), 1);
      z.SetCommType(fw::kLinkEthernet);
      if (GetParam() == Wire::Broadcast) {
        z.SetHostIPAddr(htonl(INADDR_LOOPBACK));
        z.SetRemoteIPAddr(0xFFFFFFFFu);
      } else {
        z.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
      }
    }
    m_link = std::make_unique<fw::ZentlinkDeviceLink>(z);
    m_doc = std::make_unique<kq10::CKQ10DocCore>(
        kq10::Profile(),
        fw::DocumentServices{*m_link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        fw::ModbusServices{modbus, [](std::uint32_t) {}});
    m_doc->OnNewDocument();
    m_doc->Protocol().timing.replyTimeoutMs = 300;
  }

  // Requests the devices heard: "command:block" in order.
  std::vector<std::string> Heard(std::uint16_t command) {
    std::vector<std::string> out;
    for (const auto& e : m_sim->log().entries()) {
      if (!e.incoming || e.bytes.size() < 36 || e.transport.rfind("modbus", 0) == 0) continue;
      if (((e.bytes[8] << 8) | e.bytes[9]) != command) continue;
      out.push_back(std::to_string((e.bytes[16] << 8) | e.bytes[17]));
    }
    return out;
  }
  void Fault(const std::string& name, const std::string& arg = "") {
    m_sim->withDevice(0, [&](kqsim::SimulatedDevice& d) {
      ASSERT_EQ(kqsim::setFault(d.faults, name, arg), "");
    });
  }

  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
  fwtest::NoModbusLink modbus;
  std::unique_ptr<kqsim::KqSim> m_sim;
  std::unique_ptr<fw::ZentlinkDeviceLink> m_link;
  std::unique_ptr<kq10::CKQ10DocCore> m_doc;
};

TEST_P(Kq10Link, NoDeviceAsksThreeTimesAndSaysSo) {
  // A serial line always has its device: it stays silent.
  Start(Serial() ? std::vector<std::string>{"kq10-106.ini"} : std::vector<std::string>{});
  if (Serial()) Fault("silent");
  m_doc->SearchModules();
  EXPECT_EQ(m_doc->Nodes().Count(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].id, 826);
  EXPECT_EQ(ui.boxes[0].text, "No KQ-10 module found");
  EXPECT_EQ(host.lines, std::vector<std::string>{"No KQ-10 module found"});
  if (Serial()) {
    EXPECT_EQ(Heard(0).size(), 3u);
  }
  EXPECT_EQ(pacer.sleeps, (std::vector<int>{100, 100, 100}));
}

TEST_P(Kq10Link, DevicesFoundOnceEachInNodeNumberOrder) {
  const std::vector<std::vector<std::string>> sets = {
      {"kq10-106.ini"},
      {"kq10-105-short08.ini", "kq10-105.ini", "kq10-106-modules.ini,node_number=1"}};
  for (const auto& set : sets) {
    if (Serial() && set.size() > 1) continue;  // one device on a line
    SCOPED_TRACE(set.size());
    Start(set);
    m_doc->SearchModules();
    ASSERT_EQ(m_doc->Nodes().Count(), static_cast<int>(set.size()));
    const std::vector<int> numbers = set.size() == 1 ? std::vector<int>{1} : std::vector<int>{1, 2, 256};
    for (int i = 0; i < m_doc->Nodes().Count(); ++i)
      EXPECT_EQ(kq10::NodeNumber(m_doc->Nodes()[i].header), numbers[i]);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Heard(0).size(), 1u);  // the first round heard an answer
    TearDown();
  }
}

TEST_P(Kq10Link, ThirteenBlocksInOrderWithAShortBlock8) {
  Start({"kq10-105-short08.ini"});
  m_doc->SearchModules();
  ASSERT_EQ(m_doc->Nodes().Count(), 1);
  ASSERT_TRUE(m_doc->OpenNode(0));
  EXPECT_EQ(Heard(2), (std::vector<std::string>{"0", "4", "6", "8", "11", "33", "34", "35", "36",
                                                "37", "38", "39", "40"}));
  const auto b8 = m_doc->Nodes()[0].Block(0x08);
  EXPECT_EQ(b8[11], 8);
  EXPECT_EQ(b8[104], 0);
}

TEST_P(Kq10Link, EveryReplyFaultCostsThreeTries) {
  struct Case {
    const char* fault;
    const char* arg;
  } cases[] = {{"silent", ""}, {"txid", ""},      {"short", "60"}, {"foreign-mac", ""},
               {"delay", "700"}, {"checksum", ""}};
  // A serial try gives up after 50 ms without a first byte, so the delayed
  // answer comes after the third try too (a late answer to the same request
  // is taken).
  setenv("QRV_SERIAL_WAIT_MS", "50", 1);
  for (const Case& c : cases) {
    if (!Serial() && std::string(c.fault) == "checksum") continue;  // a serial fault
    SCOPED_TRACE(c.fault);
    Start({"kq10-106.ini"});
    m_doc->SearchModules();
    ASSERT_EQ(m_doc->Nodes().Count(), 1);
    m_sim->log().clear();
    Fault(c.fault, c.arg);
    pacer.sleeps.clear();
    EXPECT_FALSE(m_doc->OpenNode(0));
    // The last try may still sit in the pseudo-terminal when the read gives up.
    for (int i = 0; i < 200 && Heard(2).size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Heard(2), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(pacer.sleeps, (std::vector<int>{100, 100, 100}));  // no pause between read tries
    EXPECT_EQ(ui.boxes.back().id, 825);
    EXPECT_EQ(m_doc->Nodes()[0].present, 0);
    ui.boxes.clear();
    TearDown();
  }
}

INSTANTIATE_TEST_SUITE_P(Wires, Kq10Link, ::testing::Values(Wire::Udp, Wire::Broadcast, Wire::Serial),
                         [](const auto& info) {
                           return std::string(info.param == Wire::Udp         ? "Udp"
                                              : info.param == Wire::Broadcast ? "Broadcast"
                                                                              : "Serial");
                         });

}  // namespace
