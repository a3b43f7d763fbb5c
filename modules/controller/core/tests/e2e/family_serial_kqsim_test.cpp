// The family's documents on a serial link against kqsim on a pseudo-terminal
// taken as COM port 7: the configuration protocol through the controller's
// control registers (function 36, chunks of at most 190 bytes), the
// identity search of KQ-60, a node's blocks read and a block written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "comm/ravlink.h"
#include "modules/controller/core/family_document_core.h"
#include "modules/controller/core/family_protocol.h"
#include "modules/controller/core/ravlink/tunnel_device_link.h"
#include "modules/controller/kq50/core/kq50_document_core.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fakes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kCom = 7;

class FamilyOnSerial : public ::testing::Test {
 protected:
  void Start(const std::string& profile) {
    kqsim::KqSimOptions o;
    o.udp = false;
    sim = std::make_unique<kqsim::KqSim>(o);
    sim->addDevice(kqsim::loadProfileFile(std::string(std::getenv("QRV_SOURCE_DIR")) +
                                              "/sim/kqsim/profiles/" + profile,
                                          {"ip=127.0.0.1"})
                       .at(0),
                   true);
    sim->start();
    setenv(("QRV_COM" + std::to_string(kCom)).c_str(), sim->ptyPath(0).c_str(), 1);
    CRavlink host;
    host.SetCommType(CRavlink::kCommTypeSerial);
    host.SetSerialNum(kCom);
    host.SetSerialBaudrate(19200);
    host.SetSerialParams(8, 0, 1);
    host.SetModbusMode(CRavlink::kModbusRtu);
    host.SetStationAddr(1);
  }

  // The family's core, or a controller's own (Core).
  template <class Core = ctl::FamilyDocumentCore>
  std::unique_ptr<Core> MakeDocument(const fw::ModuleProfile& profile) {
    link = std::make_unique<ctl::TunnelDeviceLink>(profile);
    auto doc = std::make_unique<Core>(
        profile, fw::DocumentServices{*link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        &ctl::RegisterTunnelFraming());
    doc->OnNewDocument();
    return doc;
  }

  // The control-register transfers the controller received (PDUs).
  std::vector<Bytes> Transfers() {
    std::vector<Bytes> out;
    for (const auto& e : sim->log().entries()) {
      // RTU frame: station, function, data, CRC.
      if (e.incoming && e.transport.rfind("modbus", 0) == 0 && e.bytes.size() > 4 && e.bytes[1] == 36)
        out.emplace_back(e.bytes.begin() + 1, e.bytes.end() - 2);
    }
    return out;
  }

  void TearDown() override {
    link.reset();
    if (sim) sim->stop();
    unsetenv(("QRV_COM" + std::to_string(kCom)).c_str());
  }

  std::unique_ptr<kqsim::KqSim> sim;
  std::unique_ptr<ctl::TunnelDeviceLink> link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
};

TEST_F(FamilyOnSerial, Kq60FindsItsControllerAndReadsItThroughTheRegisters) {
  Start("kq60-150.ini");
  auto doc = MakeDocument(kq60::Profile());
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1) << (ui.boxes.empty() ? 0 : ui.boxes[0].id);
  EXPECT_EQ(doc->Nodes()[0].NodeName(), "KQ60-0150");
  sim->log().clear();
  ASSERT_TRUE(doc->OpenNode(0));
  // Every transfer: unit 1, position 108, control register 254; a read
  // command (3) of at most 95 registers.
  std::vector<std::pair<unsigned, unsigned>> reads;
  for (const Bytes& t : Transfers()) {
    ASSERT_GE(t.size(), 14u);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ((t[2] << 8) | t[3], 108);
    EXPECT_EQ((t[4] << 8) | t[5], 254);
    EXPECT_EQ((t[6] << 8) | t[7], 3);  // three words
    EXPECT_EQ((t[8] << 8) | t[9], 3);  // read
    reads.emplace_back((t[10] << 8) | t[11], (t[12] << 8) | t[13]);
  }
  // Block 0, header; block 6, header; block 32 in 95 + 95 + 56 registers, header.
  const std::vector<std::pair<unsigned, unsigned>> expected = {
      {0x1000, 32}, {0x0000, 18}, {0x2000, 36}, {0x0000, 18},
      {0x3000, 95}, {0x305F, 95}, {0x30BE, 56}, {0x0000, 18}};
  EXPECT_EQ(reads, expected);
}

TEST_F(FamilyOnSerial, BlockWriteArrivesAndIsReadBack) {
  Start("kq60-150.ini");
  auto doc = MakeDocument(kq60::Profile());
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  ASSERT_TRUE(doc->OpenNode(0));
  fw::NodeRecord& work = doc->Protocol().WorkRecord();
  auto block = work.Block(0);
  auto held = doc->Nodes()[0].Block(0);
  std::copy(held.begin(), held.end(), block.begin());
  std::fill(block.begin() + 4, block.begin() + 36, 0);
  const char name[] = "SERIAL-1";
  std::copy(name, name + 8, block.begin() + 4);
  block[0] = 0x80, block[1] = block[2] = block[3] = 0;
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  EXPECT_TRUE(doc->Protocol().WriteBlockVerified(0));
  doc->Protocol().CloseDeviceLink();
  Bytes device;
  sim->withDevice(0, [&](kqsim::SimulatedDevice& d) { device = *d.config->block(0); });
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(device.data() + 4)), "SERIAL-1");
  EXPECT_EQ(doc->Nodes()[0].NodeName(), "SERIAL-1");
}

TEST_F(FamilyOnSerial, Kq50ReadsMailAndTimeBlocksAsZerosAndCannotWriteBlock51) {
  Start("kq50.ini");
  // The document was made on Ethernet, the host switched to the serial line.
  CRavlink settings;
  settings.SetCommType(CRavlink::kCommTypeEthernet);
  auto doc = MakeDocument<kq50::DocumentCore>(kq50::Profile());
  settings.SetCommType(CRavlink::kCommTypeSerial);
  doc->SearchModules();  // made on Ethernet: the identity search runs
  ASSERT_EQ(doc->Nodes().Count(), 1);
  sim->log().clear();
  ASSERT_TRUE(doc->OpenNode(0));
  // Blocks 1, 2, 46 and 51 have no area: one empty read each.
  int empty = 0;
  for (const Bytes& t : Transfers())
    if (t.size() >= 14 && ((t[12] << 8) | t[13]) == 0) ++empty;
  EXPECT_EQ(empty, 4);
  EXPECT_EQ(doc->Nodes()[0].Block(46)[4], 0);
  auto b51 = doc->Nodes()[0].Block(51);
  EXPECT_TRUE(std::all_of(b51.begin(), b51.end(), [](std::uint8_t b) { return b == 0; }));
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  doc->Protocol().WorkRecord().Block(51)[0] = 1;
  sim->log().clear();
  EXPECT_FALSE(doc->Protocol().WriteBlockVerified(51));
  doc->Protocol().CloseDeviceLink();
  // Each of the three tries is one empty write (command 16, no registers);
  // the header area is never written.
  int writes = 0;
  for (const Bytes& t : Transfers()) {
    ASSERT_GE(t.size(), 14u);
    if (((t[8] << 8) | t[9]) != 16) continue;
    EXPECT_EQ((t[12] << 8) | t[13], 0);
    ++writes;
  }
  EXPECT_EQ(writes, 3);
  Bytes device;
  sim->withDevice(0, [&](kqsim::SimulatedDevice& d) { device = *d.config->block(51); });
  EXPECT_EQ(device[0], 0);
}

TEST_F(FamilyOnSerial, Kq50MadeOnSerialRefusesTheSearch) {
  Start("kq50.ini");
  auto doc = MakeDocument<kq50::DocumentCore>(kq50::Profile());
  doc->SearchModules();
  EXPECT_EQ(doc->Nodes().Count(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].id, 999);
  EXPECT_TRUE(Transfers().empty());
}

}  // namespace
