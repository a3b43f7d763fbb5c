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
#include "modules/framework/core/zentlink/ravlink_device_link.h"
#include "modules/kq80/core/kq80_document_core.h"
#include "modules/kq80/core/kq80_profile.h"
#include "sim/common/pty.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fakes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kCom = 9;

std::string ProfilePath() {
  return std::string(std::getenv("QRV_SOURCE_DIR")) + "/sim/kqsim/profiles/kq80.ini";
}

// Each test calls StartUdp or StartPty, and both end in MakeDocument. The document is declared
// last, so it is destroyed before the link, fakes and profile it was built with.
class Kq80OnKqsim : public ::testing::Test {
 protected:
  void StartUdp(int devices) {
    kqsim::KqSimOptions o;
    // Port 0 lets the system pick a free port. The real number is read from udpPort() after
    // start(), so the document has to be made after that.
    o.udpPort = 0;
    o.udpAddress = "127.0.0.1";
    sim = std::make_unique<kqsim::KqSim>(o);
    for (int i = 0; i < devices; ++i) {
      const std::string mac = "mac=00:18:23:80:00:0" + std::to_string(i + 1);
      const std::string ip = "ip=127.0.0." + std::to_string(i + 2);
      sim->addDevice(kqsim::loadProfileFile(ProfilePath(), {mac, ip}).at(0));
    }
    sim->start();
    CRavlink host;  // the host's settings, process-wide
    host.SetCommType(CRavlink::kCommTypeEthernet);
    host.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
    MakeDocument(sim->udpPort());
  }

  void StartPty() {
    kqsim::KqSimOptions o;
    o.udp = false;
    sim = std::make_unique<kqsim::KqSim>(o);
    sim->addDevice(kqsim::loadProfileFile(ProfilePath(), {"ip=127.0.0.2"}).at(0), true);
    sim->start();
    // Maps COM9 to the simulator's pseudo-terminal through the variable QRV_COM9. The path exists
    // only once the simulator is running, and the search needs the mapping when it opens the port.
    setenv(("QRV_COM" + std::to_string(kCom)).c_str(), sim->ptyPath(0).c_str(), 1);
    CRavlink host;
    host.SetCommType(CRavlink::kCommTypeSerial);
    host.SetSerialNum(kCom);
    // The host is set for another device: 9600 baud, 7 data bits, odd parity, 2 stop bits.
    host.SetSerialBaudrate(9600);
    host.SetSerialParams(7, 1, 2);
    MakeDocument(20006);
  }

  void MakeDocument(int port) {
    // A copy held by the fixture, so the port can be changed without touching the shared profile.
    module = kq80::Profile();
    module.remotePort = port;
    doc = std::make_unique<kq80::DocumentCore>(
        module, fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"});
    doc->OnNewDocument();
    doc->Protocol().timing.replyTimeoutMs = 300;  // loopback; the search ends at silence
  }

  // The size limit drops short frames, which also makes it safe for callers to index bytes 16 and
  // 17.
  std::vector<Bytes> Requests(const std::string& transport) {
    std::vector<Bytes> out;
    for (const auto& e : sim->log().entries())
      if (e.incoming && e.transport == transport && e.bytes.size() >= 36) out.push_back(e.bytes);
    return out;
  }

  // Also called by hand between the cases of one test, so it has to bear a second call: the
  // document may already be null and the simulator gone. The document goes first, while its peer
  // still runs.
  void TearDown() override {
    doc.reset();
    if (sim) sim->stop();
    unsetenv(("QRV_COM" + std::to_string(kCom)).c_str());
  }

  std::unique_ptr<kqsim::KqSim> sim;
  fw::ModuleProfile module;
  fw::RavlinkDeviceLink link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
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
  // The block number is big-endian in bytes 16 and 17: 0x00 0x06 gives 6.
  for (const Bytes& r : Requests("udp")) blocks.push_back((r[16] << 8) | r[17]);
  EXPECT_EQ(blocks, (std::vector<int>{0, 6}));

  // The name bit only; the drive keeps the rest.
  auto work = doc->Protocol().WorkRecord().Block(0);
  std::fill(work.begin(), work.end(), 0);
  // Four mask bytes with just the top bit set, then the name from offset 4. The zeros filled in
  // above end the name.
  const Bytes head = {0x80, 0x00, 0x00, 0x00, 'A', 'X', 'I', 'S', '-', '2'};
  std::copy(head.begin(), head.end(), work.begin());
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  // The result is kept until the link is closed, because a failing ASSERT returns at once and
  // would skip the close.
  const bool written = doc->Protocol().WriteBlockVerified(0);
  doc->Protocol().CloseDeviceLink();
  ASSERT_TRUE(written);
  EXPECT_EQ(doc->Nodes()[1].NodeName(), "AXIS-2");
  // The work block held zeros apart from the mask and name, so an unchanged address shows that
  // unmarked fields were not written.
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
    // The boxes pile up over the cases because the fake belongs to the fixture, so the latest one
    // is compared.
    EXPECT_EQ(ui.boxes.back().text, "No KQ-80 module found");
    // Ends this case's document and simulator so that the next case starts with fresh ones and no
    // fault plan left over.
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
  // Reads the settings from the terminal itself, so they show what the link applied and not the
  // 9600 baud, odd parity and 2 stop bits set on the host.
  sim->withDevice(0, [&line](kqsim::SimulatedDevice& d) {
    line = simcommon::readPtyLine(simcommon::Pty{d.ptyMaster, d.ptySlave, d.ptyPath});
  });
  EXPECT_EQ(line.baudRate, 19200);
  EXPECT_EQ(line.stopBits, 1);
  EXPECT_FALSE(line.oddParity);
  ASSERT_TRUE(doc->OpenNode(0));
  // OpenNode has to come first, as it is what reads block 6 into the node.
  EXPECT_EQ(doc->Nodes()[0].Block(6).size(), 72u);
}

}  // namespace
