// The Brellix controller route end to end: the module parameter block
// downloaded to and uploaded from blxsim's extension 1, a group list and a
// sequence downloaded and read back, over Modbus TCP on loopback, with the
// handshake's sleeps on a recording clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/controller_route.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace {

// Falls back to the current directory when QRV_SOURCE_DIR is unset, so the test then finds its
// profile only when it runs from the source root.
std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

class BlxControllerRoute : public blxtest::RecordingProjectTest {
 protected:
  BlxControllerRoute() : RecordingProjectTest("blxe2e") {}
};

TEST_F(BlxControllerRoute, ModuleParamsDownAndUpOverModbusTcp) {
  blxsim::BlxSimOptions o;
  o.udp = false;
  o.modbusTcp = true;
  o.pty = false;
  blxsim::BlxSim sim(blxsim::loadProfileFile(Profile("kesto.ini")), o);
  sim.start();

  blx::RecordingClock clock;
  blx::DocServices s = Services();
  // The clock goes into the services before the document is made from them, and it is declared
  // first so that it outlives the document.
  s.clock = &clock;
  const auto made = NewDoc(s);
  ASSERT_TRUE(made);
  blx::CBrellixDoc& doc = *made;
  auto& c = doc.Parts().records.comm;
  c[blx::kCommType] = 1;
  c[blx::kAutoRetry] = 6;
  c[blx::kTimeout] = 800;
  c[blx::kTCPDelay] = 20;
  c[blx::kPLCSeries] = 0;

  CRavlink ravlink;
  const int handle =
      ravlink.OpenSocket(ravlink.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, sim.modbusTcpPort(), 0);
  ASSERT_GT(handle, 0);
  blx::RavlinkControllerLink link(ravlink);
  blx::ControllerRoute route(doc.TransferSide(), link);
  const int position = 100;  // extension 1

  EXPECT_TRUE(route.WriteControlRegisterByPlc(handle, 1, position));
  EXPECT_NE(route.ReadFirmwareVersionByPlc(handle, 1, position), 0xFFFF);

  ASSERT_TRUE(doc.Parts().edits.AddModule());
  ASSERT_TRUE(doc.Parts().records.Modules().Rename(0, "Chiller 7"));
  // Ninety words fill bytes 0 to 179, right up to the name at byte 180. Each word has its own
  // value, 0x1100 to 0x1159, so a swapped or shifted chunk shows in the comparison.
  for (int w = 0; w < 90; ++w)
    doc.Parts().records.Modules().Get(0)->params.SetWord(w, static_cast<std::uint16_t>(0x1100 + w));
  const blx::PortParams sent = doc.Parts().records.Modules().Get(0)->params;
  ASSERT_EQ(route.DownloadModuleParamsByPlc(handle, 1, position, 0), 1);
  // The name travels inside the parameter block: "Chiller 7" is expected in bytes 180 to 188, and
  // every other byte as it was set before the download.
  blx::PortParams expected = sent;
  const std::string name = "Chiller 7";
  std::copy(name.begin(), name.end(), expected.bytes.begin() + 180);

  ASSERT_EQ(route.UploadModuleParamsByPlc(handle, 1, position), 1);
  // An upload adds a record instead of overwriting the one sent, so the result is read at index 1.
  ASSERT_EQ(doc.Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc.Parts().records.Modules().Get(1)->params, expected);
  EXPECT_EQ(doc.Parts().records.Modules().Get(1)->Slot, 1);
  // The sleeps the handshake asked for went to the clock, never above the cap.
  for (int ms : clock.sleeps) EXPECT_LE(ms, 1000);

  // Group list and sequence, read back through the window's 74- and 76-byte reads.
  ASSERT_TRUE(doc.Parts().edits.AddGroupList());
  for (int g = 0; g < 3; ++g) ASSERT_TRUE(doc.Parts().edits.AddGroup(0));
  std::vector<std::uint8_t> groups = doc.Parts().images.BuildGroupListImage(0);
  // Registers carry two bytes each, so an image of odd length gets a zero byte before it is
  // compared with what was read.
  if (groups.size() % 2) groups.push_back(0);
  ASSERT_EQ(route.DownloadGroupListsByPlc(handle, 1, position, 0), 1);
  std::vector<std::uint8_t> back;
  ASSERT_EQ(route.ReadChunked(handle, 1, position, blx::WIN_READ_GROUPS, 0, static_cast<int>(groups.size()), back),
            blx::ControllerRoute::Step::kDone);
  EXPECT_EQ(back, groups);
  ASSERT_TRUE(doc.Parts().edits.AddSequence());
  std::vector<std::uint8_t> sequence = doc.Parts().images.BuildSequenceImage(0);
  if (sequence.size() % 2) sequence.push_back(0);
  ASSERT_EQ(route.DownloadSequencesByPlc(handle, 1, position, 2, 0), 1);
  // Passing 2 to the download puts the sequence at 0xD800; the sections test passes 1 and finds it
  // at 0xD000.
  ASSERT_EQ(route.ReadChunked(handle, 1, position, blx::WIN_READ_DATA, 0xD800, static_cast<int>(sequence.size()), back),
            blx::ControllerRoute::Step::kDone);
  EXPECT_EQ(back, sequence);

  // Runs after the comparisons, so whatever a restore changes in the module cannot disturb them.
  EXPECT_EQ(route.RestoreDefaultsByPlc(handle, 1, position), 1);
  EXPECT_TRUE(route.SendShortCommandByPlc(handle, 1, position, 1));
  EXPECT_TRUE(route.ReadModuleStatusByPlc(handle, 1, position));

  ravlink.CloseSocket(handle);
  // Clears the active document pointer while the document still exists; it is destroyed when the
  // test returns.
  blx::SetActiveProjectDoc(nullptr);
}

}  // namespace
