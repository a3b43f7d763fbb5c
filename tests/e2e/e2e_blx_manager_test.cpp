// Brellix's manager-route transfers end to end: the document's routines
// through the real libRavlink and qrvmanager's UDP driver to an Orunel
// controller in blxsim. Checks the frames in blxsim's log, the module's
// memory after a download, and that an upload rebuilds the records.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_link.h"
#include "brellix/core/transfer/manager_route.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/control_commands.h"
#include "tests/e2e/manager_process.h"

namespace {

namespace fs = std::filesystem;

// Without QRV_SOURCE_DIR the path is relative, so the test then finds its profiles only when run
// from the source root.
std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

using Manager = e2e::ManagerProcess;

// Each test gets its own simulator, manager process, document and open socket. The document's
// socket leads to the manager, while the simulator's UDP port travels in the document's comm
// records, so a transfer passes through the manager to reach the simulated controller.
class BrellixManagerRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("blxmanager-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    blxsim::BlxSimOptions o;
    o.modbusTcp = false;
    sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(Profile("orunel.ini")), o);
    sim->start();
    manager = std::make_unique<Manager>(folder);
    // A failed assertion here leaves only SetUp; TearDown still runs, with doc null or conn still
    // -1.
    const int port = manager->Port();
    ASSERT_GT(port, 0);
    doc = NewDoc();
    conn = doc->Parts().link.OpenSocket(doc->Parts().link.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, port, 0);
    ASSERT_GT(conn, 0);
  }
  // Takes things down in reverse: the socket while the manager still runs, then the manager, then
  // the simulator behind it, and the folder last. The guard covers a SetUp that stopped early.
  void TearDown() override {
    if (doc && conn > 0) doc->Parts().link.CloseSocket(conn);
    manager.reset();
    sim.reset();
    fs::remove_all(folder);
  }
  // Needs a started simulator, since the document records its UDP port. Documents made here share
  // the fixture's progress object.
  std::unique_ptr<blx::CBrellixDoc> NewDoc() {
    blx::DocServices s;
    s.progress = &progress;
    auto d = std::make_unique<blx::CBrellixDoc>(s);
    d->Parts().records.comm[blx::kPLCSeries] = blx::kOrunel;
    d->Parts().records.comm[blx::kDriverID] = 3;
    d->Parts().records.comm[blx::kIPAddr] = 0x7F000001;
    d->Parts().records.comm[blx::kIPPort] = sim->udpPort();
    // Two polls of 1000 ms each bound the wait for a reply at about two seconds.
    d->Parts().records.comm[blx::kAutoRetry] = 2;
    d->Parts().records.comm[blx::kTimeout] = 1000;
    return d;
  }
  std::string Log() { return blxsim::runControlCommand(*sim, "log"); }

  fs::path folder;
  std::unique_ptr<blxsim::BlxSim> sim;
  std::unique_ptr<Manager> manager;
  // Declared before doc so that it is destroyed after it; the document's services hold a pointer
  // to it.
  blx::RecordingProgress progress;
  std::unique_ptr<blx::CBrellixDoc> doc;
  int conn = -1;
};

TEST_F(BrellixManagerRoute, ParametersDownloadThenUploadIntoAnotherProject) {
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  blx::BLXCOM& m = *doc->Parts().records.Modules().Get(0);
  m.Rack = 1;
  m.Slot = 2;
  ASSERT_TRUE(doc->Parts().records.Modules().Rename(0, "Boiler"));
  m.params.SetWord(blx::kCom1Protocol, 2);
  m.params.SetWord(blx::kCom2Protocol, 0);
  // Twelve words with distinct values, 0x120 to 0x12B, which the log must show as one write of 12
  // words at 0x00020.
  for (int w = 32; w < 44; ++w) m.params.SetWord(w, static_cast<std::uint16_t>(0x100 + w));
  blx::RavlinkManagerLink link(doc->Parts().link);
  blx::ManagerRoute transfers(doc->TransferSide(), link);
  ASSERT_EQ(transfers.DownloadModuleParamsByManager(conn, 0, 1, 2, 0), 1);
  const std::string log = Log();
  // Each frame is looked up on its own, so neither their order nor extra frames are checked.
  for (const char* line : {"write rack 1 slot 2 command 4 address 0x00001 words 1",
                           "write rack 1 slot 2 command 4 address 0x0000B words 1",
                           "write rack 1 slot 2 command 4 address 0x0006B words 1",
                           "write rack 1 slot 2 command 4 address 0x0005A words 16",
                           "write rack 1 slot 2 command 4 address 0x00020 words 12"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  // A fresh document with its own link and socket: whatever the upload puts there came from the
  // module's memory, not from the first project.
  auto other = NewDoc();
  blx::RavlinkManagerLink otherLink(other->Parts().link);
  const int otherConn = other->Parts().link.OpenSocket(other->Parts().link.GetSocketConnNum(), CRavlink::kSocketTcp,
                                                 0x7F000001, manager->Port(), 0);
  ASSERT_GT(otherConn, 0);
  blx::ManagerRoute upload(other->TransferSide(), otherLink);
  ASSERT_TRUE(upload.UploadModuleParamsByManager(otherConn, 0, 1, 2));
  ASSERT_EQ(other->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(other->Parts().records.Modules().Name(0), "Boiler");
  const blx::BLXCOM& back = *other->Parts().records.Modules().Get(0);
  EXPECT_EQ(back.params.Word(blx::kCom1Protocol), 2);
  for (int w = 32; w < 44; ++w) EXPECT_EQ(back.params.Word(w), 0x100 + w);
  // TearDown closes only conn, so this second socket is closed here.
  other->Parts().link.CloseSocket(otherConn);
}

TEST_F(BrellixManagerRoute, BacnetMapRoundTripAndSilentModule) {
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  doc->Parts().records.Modules().Get(0)->Rack = 1;
  doc->Parts().records.Modules().Get(0)->Slot = 2;
  blx::BACnet& b = *doc->Parts().records.BACnets().Get(0);
  b.Rack = 1;
  b.Slot = 2;
  b.ObjectCount = 70;  // 34 + 70 × 16 = 1154 bytes: two chunks (more rows than the view adds)
  // Each row gets its own start and text, so a lost or swapped row breaks the comparison after the
  // upload.
  for (int r = 0; r < 70; ++r) {
    b.rows[static_cast<std::size_t>(r)].BlxStart = static_cast<std::uint16_t>(r * 3);
    b.desc[static_cast<std::size_t>(r)].Set("Object " + std::to_string(r));
  }
  ASSERT_TRUE(doc->Parts().records.BACnets().Rename(0, "Hall"));
  blx::RavlinkManagerLink link(doc->Parts().link);
  blx::ManagerRoute transfers(doc->TransferSide(), link);
  ASSERT_EQ(transfers.DownloadBacnetByManager(conn, 0, 1, 2, 0), 1);
  const std::string log = Log();
  // The 1154 bytes are 577 words: 490 in the first chunk and 87 in the second, which starts at
  // 0x09800 + 490 = 0x099EA.
  EXPECT_NE(log.find("write rack 1 slot 2 command 4 address 0x09800 words 490"), std::string::npos) << log;
  EXPECT_NE(log.find("write rack 1 slot 2 command 4 address 0x099EA words 87"), std::string::npos) << log;

  // b refers to the document's own record, so a copy must be kept before it is cleared. The name
  // is held by the list, not compared through b, and is changed separately.
  const blx::BACnet sent = b;
  b.ObjectCount = 0;
  b.rows = {};
  b.desc = {};
  ASSERT_TRUE(doc->Parts().records.BACnets().Rename(0, "Changed"));
  ASSERT_TRUE(transfers.UploadBacnetByManager(conn, 0, 1, 2));
  EXPECT_EQ(doc->Parts().records.BACnets().Name(0), "Hall");
  EXPECT_EQ(b.ObjectCount, 70);
  EXPECT_EQ(b.rows, sent.rows);
  EXPECT_EQ(b.desc, sent.desc);

  blxsim::runControlCommand(*sim, "fault 1/2 silent");
  // Two polls of 300 ms let the silent module fail in about 0.6 s.
  doc->Parts().records.comm[blx::kTimeout] = 300;
  blx::ManagerRoute quick(doc->TransferSide(), link);
  // Taken after the Timeout change, so that edit cannot show up as a difference; only the failed
  // upload could alter the bytes.
  const auto before = doc->SaveToBytes();
  EXPECT_FALSE(quick.UploadBacnetByManager(conn, 0, 1, 2));
  EXPECT_EQ(doc->SaveToBytes(), before);
}

}  // namespace
