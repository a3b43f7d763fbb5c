// The document core through the real Zentlink library against kqsim: UDP
// on 127.0.0.1 (and broadcast inside the test namespace) and SLIP over a
// pseudo-terminal. Sleeps are recorded, not slept.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "comm/library_binding.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "sim/kqsim/kq_sim.h"
#include "support/quiet_services.h"

namespace {

std::string Source(const std::string& rel) {
  return std::string(std::getenv("QRV_SOURCE_DIR")) + "/" + rel;
}

kqsim::DeviceProfile Kq40(const std::string& firmware, std::uint8_t macLast = 0,
                          const std::string& ip = "127.0.0.1") {
  auto p = kqsim::loadProfileFile(Source("sim/kqsim/profiles/kq40-" + firmware + ".ini"),
                                  {"ip=" + ip})
               .at(0);
  // Zero keeps the profile's own MAC address; another value replaces its sixth byte, so that
  // several simulated devices can be told apart.
  if (macLast) p.mac[5] = macLast;
  return p;
}

class KqsimLink : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    comm::SetLibraryFolderForTesting(std::getenv("QRV_BIN_DIR"));
    std::string fatal;
    auto api = comm::BindZentlink(comm::ZentlinkBinding::Module, &fatal);
    ASSERT_TRUE(api) << fatal;
    s_api = *api;
  }

  // Builds a fresh simulator, link and document, and may run several times in one test; those
  // tests stop the previous simulator first. The order matters: the simulator must have started
  // before its UDP port or pseudo-terminal path is read, and the library's link settings are in
  // place before the document is created.
  void Start(std::vector<kqsim::DeviceProfile> devices, bool serial = false,
             const std::string& address = "127.0.0.1") {
    kqsim::KqSimOptions o;
    o.udpPort = 0;
    o.udpAddress = address;
    sim = std::make_unique<kqsim::KqSim>(o);
    for (auto& d : devices) sim->addDevice(d, serial);
    sim->start();
    profile = kq40::Profile();
    profile.remotePort = sim->udpPort();
    s_api.SetCommType(serial ? fw::kLinkSerial : fw::kLinkEthernet);
    s_api.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
    if (serial) {
      // The 7 in the variable's name is the port number selected below, which is how the
      // pseudo-terminal stands in for COM7. Both must change together.
      setenv("QRV_COM7", sim->ptyPath(0).c_str(), 1);
      setenv("QRV_SERIAL_WAIT_MS", "300", 1);
      s_api.SetCOMPortNum(7);
    }
    link = std::make_unique<fw::ZentlinkDeviceLink>(s_api);
    dir = std::filesystem::temp_directory_path() / ("fwkq." + std::to_string(getpid()));
    doc = std::make_unique<fw::ModuleDocumentCore>(
        profile, fw::DocumentServices{*link, quiet.pacer, quiet.progress, quiet.ui, quiet.host, quiet.state,
                                      dir.string()});
    doc->OnNewDocument();
    doc->Protocol().timing.replyTimeoutMs = 300;  // keeps silent cases short
  }
  // The simulator is null when a test skips before calling Start. Tests that stop it themselves
  // cause a second stop here, so stopping has to tolerate being repeated.
  void TearDown() override {
    if (sim) sim->stop();
    std::filesystem::remove_all(dir);
  }

  static inline ZentlinkApi s_api;
  fw::ModuleProfile profile;
  std::unique_ptr<kqsim::KqSim> sim;
  std::unique_ptr<fw::ZentlinkDeviceLink> link;
  fwtest::QuietServices quiet;
  std::filesystem::path dir;
  // Declared last and so destroyed first, while the link and the quiet services it was built on
  // still exist.
  std::unique_ptr<fw::ModuleDocumentCore> doc;
};

TEST_F(KqsimLink, SearchFindsNoneOneAndThreeSorted) {
  Start({});
  doc->SearchModules();
  EXPECT_EQ(doc->Nodes().Count(), 0);
  EXPECT_EQ(quiet.host.lines, std::vector<std::string>{"No KQ-40 module found"});
  sim->stop();

  auto a = Kq40("209", 1, "10.0.0.3"), b = Kq40("208", 2, "10.0.0.1"),
       c = Kq40("190", 3, "10.0.0.2");
  // The addresses follow neither the order of adding nor the MAC order: .3, .1, .2 go in and must
  // come out as .1, .2, .3, so only sorting by address passes.
  Start({a, b, c});
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 3);
  EXPECT_EQ(doc->Nodes()[0].IpAddress(), 0x0A000001u);
  EXPECT_EQ(doc->Nodes()[1].IpAddress(), 0x0A000002u);
  EXPECT_EQ(doc->Nodes()[2].IpAddress(), 0x0A000003u);
}

TEST_F(KqsimLink, ReadsTheBlockListOfEveryFirmware) {
  for (std::string firmware : {"190", "203", "205", "206", "208", "209", "217-compact"}) {
    Start({Kq40(firmware)});
    doc->SearchModules();
    ASSERT_EQ(doc->Nodes().Count(), 1) << firmware;
    EXPECT_TRUE(doc->OpenNode(0)) << firmware;
    EXPECT_EQ(doc->Nodes()[0].NodeName().substr(0, 4), "KQ40") << firmware;
    sim->stop();
  }
}

TEST_F(KqsimLink, VerifiedWriteChangesOnlyMaskedFields) {
  Start({Kq40("209")});
  doc->SearchModules();
  ASSERT_TRUE(doc->OpenNode(0));
  auto& work = doc->Protocol().WorkRecord();
  auto node0 = doc->Nodes()[0].Block(0);
  auto b0 = work.Block(0);
  // The work record starts as a copy of the device's block, so the two fields changed below are
  // the only differences the write carries.
  std::copy(node0.begin(), node0.end(), b0.begin());
  fw::PutBE32(b0.data(), 0x40000000);     // the IP address only
  fw::PutBE32(b0.data() + 36, 0x7F000009);
  fw::PutBE32(b0.data() + 40, 0x01020304);  // netmask, not masked
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  EXPECT_TRUE(doc->Protocol().WriteBlockVerified(0));
  doc->Protocol().CloseDeviceLink();
  EXPECT_EQ(doc->Nodes()[0].IpAddress(), 0x7F000009u);
  EXPECT_EQ(fw::GetBE32(doc->Nodes()[0].Block(0).data() + 40), 0xFFFFFF00u);
}

TEST_F(KqsimLink, LoginAndFactoryReset) {
  auto p = Kq40("209");
  p.password = {'a', 'b', 'c', 'd'};
  Start({p});
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  // The node is not opened in this test, so the current one is selected by hand before the
  // protocol is used directly.
  doc->Nodes().SetCurrentIndex(0);
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  EXPECT_FALSE(doc->Protocol().Login("zzzz"));
  EXPECT_TRUE(doc->Protocol().Login("abcd"));
  EXPECT_EQ(doc->Nodes()[0].header.Code(), fw::LoginCode{});
  EXPECT_TRUE(doc->Protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
  doc->Protocol().CloseDeviceLink();
  // This is the sum over the whole test, 9000 ms, so a pause added to or dropped from the search,
  // the logins or the reset shows up here.
  EXPECT_EQ(quiet.pacer.total, 3 * 3000);
}

TEST_F(KqsimLink, InjectedFaultsAreRetriedOrRefused) {
  // The last member tells whether a read must succeed while the fault persists. A duplicated
  // answer does no harm, and a delay of 50 ms stays within the 300 ms reply timeout.
  struct Case {
    const char* fault;
    const char* argument;
    bool read;
  } cases[] = {
      {"silent", "", false},  {"txid", "", false}, {"short", "40", false},
      {"foreign-mac", "", false}, {"duplicate", "", true},        {"delay", "50", true},
  };
  for (const auto& c : cases) {
    Start({Kq40("209")});
    doc->SearchModules();
    ASSERT_EQ(doc->Nodes().Count(), 1);
    kqsim::FaultPlan plan;
    ASSERT_EQ(kqsim::setFault(plan, c.fault, c.argument), "") << c.fault;
    sim->setFaults(0, plan);
    // A fault that no try gets past costs every try its whole wait: a short
    // one, as no answer that counts can come.
    const int wait = doc->Protocol().timing.replyTimeoutMs;
    // Faults that a read survives keep the full timeout; at 50 ms the delayed answer would arrive
    // about when the wait ends.
    if (!c.read) doc->Protocol().timing.replyTimeoutMs = 50;
    EXPECT_EQ(doc->OpenNode(0), c.read) << c.fault;
    doc->Protocol().timing.replyTimeoutMs = wait;
    // Once the fault is over, the next read succeeds.
    plan.remaining = 1;
    // Limited to one occurrence, even a fault that defeated the read above leaves later tries a
    // good answer.
    sim->setFaults(0, plan);
    EXPECT_TRUE(doc->OpenNode(0)) << c.fault;
    sim->stop();
  }
}

TEST_F(KqsimLink, SerialSearchAndReadOverAPseudoTerminal) {
  Start({Kq40("209")}, true);
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  EXPECT_TRUE(doc->OpenNode(0));
  kqsim::FaultPlan plan;
  kqsim::setFault(plan, "checksum", "");
  plan.remaining = 1;
  sim->setFaults(0, plan);
  EXPECT_TRUE(doc->OpenNode(0));  // one try lost, the next one read
}

TEST_F(KqsimLink, StateCrossesTheProcessBuffer) {
  Start({Kq40("209", 1), Kq40("208", 2), Kq40("206", 3)});
  doc->SearchModules();
  ASSERT_TRUE(doc->StoreToHost());
  EXPECT_EQ(quiet.state.Get().size(), 316u);
}

TEST_F(KqsimLink, BroadcastSearchInsideTheTestNamespace) {
  if (!std::getenv("QRV_TEST_NETNS")) GTEST_SKIP() << "broadcast only inside scripts/test";
  Start({Kq40("209", 1), Kq40("208", 2)}, false, "0.0.0.0");
  // Start has just set the loopback address, so this must come after it and before the search. All
  // bits are ones, so byte order makes no difference.
  s_api.SetRemoteIPAddr(0xFFFFFFFF);
  doc->SearchModules();
  EXPECT_EQ(doc->Nodes().Count(), 2);
}

}  // namespace
