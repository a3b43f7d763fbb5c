// KQ-80 through its own CRavlink link against kqsim: over loopback UDP the
// search, a node's two blocks and a verified write; replies with a bad
// check byte, another transaction id or 99 bytes add no node; over a
// pseudo-terminal the drive is found at 19200 8N1 whatever the host's
// serial settings are.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "comm/ravlink.h"
#include "modules/controller/kq80/core/kq80_document_core.h"
#include "modules/controller/kq80/core/kq80_profile.h"
#include "sim/common/pty.h"
#include "sim/kqsim/kq_sim.h"
#include "support/ravlink_kqsim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kCom = 9;

class Kq80OnKqsim : public ::testing::Test, protected fwtest::RavlinkKqsim {
 protected:
  void StartUdp(int devices) {
    std::vector<kqsim::DeviceProfile> drives;
    for (int i = 0; i < devices; ++i) {
      const std::string mac = "mac=00:18:23:80:00:0" + std::to_string(i + 1);
      const std::string ip = "ip=127.0.0." + std::to_string(i + 2);
      drives.push_back(kqsim::loadProfileFile(ProfilePath("kq80.ini"), {mac, ip}).at(0));
    }
    RavlinkKqsim::StartUdp(drives);
    MakeDocument(sim->udpPort());
  }

  void StartPty() {
    kqsim::KqSimOptions o;
    o.udp = false;
    sim = std::make_unique<kqsim::KqSim>(o);
    sim->addDevice(kqsim::loadProfileFile(ProfilePath("kq80.ini"), {"ip=127.0.0.2"}).at(0), true);
    sim->start();
    setenv(("QRV_COM" + std::to_string(kCom)).c_str(), sim->ptyPath(0).c_str(), 1);
    CRavlink host;
    host.SetCommType(CRavlink::kCommTypeSerial);
    host.SetSerialNum(kCom);
    // The host is set for another device: 9600 baud, 7 data bits, odd parity, 2 stop bits.
    host.SetSerialBaudrate(9600);
    host.SetSerialParams(7, 1, 2);
    MakeDocument(20006);
  }

  // Replies wait 300 ms on loopback; the search ends at silence.
  void MakeDocument(int port) {
    doc = RavlinkKqsim::MakeDocument<kq80::DocumentCore>(kq80::Profile(), 300, port);
  }

  void TearDown() override {
    doc.reset();
    StopSim();
    unsetenv(("QRV_COM" + std::to_string(kCom)).c_str());
  }

  std::unique_ptr<kq80::DocumentCore> doc;
};

TEST_F(Kq80OnKqsim, UdpFindsBothDrivesReadsAndWritesANode) {
  StartUdp(2);
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 2);
  EXPECT_EQ(doc->Nodes()[0].NodeName(), "KQ80-0100");
  EXPECT_EQ(doc->Nodes()[0].IpAddress(), 0x7F000002u);
  EXPECT_EQ(doc->Nodes()[1].IpAddress(), 0x7F000003u);

  sim->log().clear();
  ASSERT_TRUE(doc->OpenNode(1));
  std::vector<int> blocks;
  for (const Bytes& r : Requests("udp")) blocks.push_back((r[16] << 8) | r[17]);
  EXPECT_EQ(blocks, (std::vector<int>{0, 6}));

  // The name bit only; the drive keeps the rest.
  auto work = doc->Protocol().WorkRecord().Block(0);
  std::fill(work.begin(), work.end(), 0);
  const Bytes head = {0x80, 0x00, 0x00, 0x00, 'A', 'X', 'I', 'S', '-', '2'};
  std::copy(head.begin(), head.end(), work.begin());
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  const bool written = doc->Protocol().WriteBlockVerified(0);
  doc->Protocol().CloseDeviceLink();
  ASSERT_TRUE(written);
  EXPECT_EQ(doc->Nodes()[1].NodeName(), "AXIS-2");
  EXPECT_EQ(doc->Nodes()[1].IpAddress(), 0x7F000003u);
}

TEST_F(Kq80OnKqsim, RefusedRepliesAddNoNode) {
  struct Case {
    const char* fault;
    const char* argument;
    bool serial;
  };
  const Case cases[] = {{"txid", "", false},
                        {"short", "99", false},
                        {"checksum", "", true},
                        {"txid", "", true}};
  for (const Case& c : cases) {
    if (c.serial) StartPty(); else StartUdp(1);
    kqsim::FaultPlan plan;
    ASSERT_EQ(kqsim::setFault(plan, c.fault, c.argument), "") << c.fault;
    sim->setFaults(0, plan);
    doc->SearchModules();
    EXPECT_EQ(doc->Nodes().Count(), 0) << c.fault << (c.serial ? " serial" : " udp");
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "No KQ-80 module found");
    TearDown();
    sim.reset();
  }
}

TEST_F(Kq80OnKqsim, SerialFindsTheDriveAt19200EightNoneOne) {
  StartPty();
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
  EXPECT_EQ(doc->Nodes()[0].NodeName(), "KQ80-0100");
  simcommon::PtyLine line;
  sim->withDevice(0, [&line](kqsim::SimulatedDevice& d) {
    line = simcommon::readPtyLine(simcommon::Pty{d.ptyMaster, d.ptySlave, d.ptyPath});
  });
  EXPECT_EQ(line.baudRate, 19200);
  EXPECT_EQ(line.stopBits, 1);
  EXPECT_FALSE(line.oddParity);
  ASSERT_TRUE(doc->OpenNode(0));
  EXPECT_EQ(doc->Nodes()[0].Block(6).size(), 72u);
}

}  // namespace
