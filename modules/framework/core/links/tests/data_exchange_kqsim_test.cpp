// The data exchange table page writing block 32 through the real Zentlink
// library to kqsim on 127.0.0.1: only the fields of the entries whose bits
// the page set change on the device.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "comm/library_binding.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/data_exchange_table_page.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "sim/kqsim/kq_sim.h"

namespace {

// One object plays the user interface, progress display, host, pacer and page window, so a box
// raised through the document or through the page lands in the same list. The test can then demand
// an empty list to prove that neither side reported a problem. File prompts return no path and
// sleeps return at once, so nothing waits for a user.
struct Quiet : fw::ModuleUi, fw::ProgressSink, qrv::HostServices, fw::Pacer, fw::PageSite {
  fw::BoxAnswer MessageBox(int id, const std::string&, fw::BoxStyle) override {
    boxes.push_back(id);
    return fw::BoxAnswer::Ok;
  }
  void ShowFileError(const std::string&, const std::string&) override {}
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override { return {}; }
  void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
  void StepIt() override {}
  void SetPos(int) override {}
  void End() override {}
  void AppendOutput(const std::string&) override {}
  void ModuleClosed(const std::string&) override {}
  void ClearOutput() override {}
  void RefreshStatus() override {}
  void SleepMs(int) override {}
  void SetModified(bool) override {}
  bool UpdateData(bool) override { return true; }
  std::vector<int> boxes;
};

TEST(DataExchangeKqsim, ApplyChangesOnlyTheMarkedEntries) {
  comm::SetLibraryFolderForTesting(std::getenv("QRV_BIN_DIR"));
  std::string fatal;
  auto api = comm::BindZentlink(comm::ZentlinkBinding::Module, &fatal);
  ASSERT_TRUE(api) << fatal;
  const std::string source = std::getenv("QRV_SOURCE_DIR");
  auto device = kqsim::loadProfileFile(source + "/sim/kqsim/profiles/kq40-208.ini", {}).at(0);
  kqsim::KqSimOptions options;
  // Port 0 lets the system choose a free UDP port, so parallel runs do not collide. The real
  // number is known only once the simulator has started, which is why the profile takes it from
  // there afterwards.
  options.udpPort = 0;
  options.udpAddress = "127.0.0.1";
  kqsim::KqSim sim(options);
  sim.addDevice(device, false);
  sim.start();

  fw::ModuleProfile profile = kq40::Profile();
  profile.remotePort = sim.udpPort();
  api->SetCommType(fw::kLinkEthernet);
  // The setter takes network byte order, hence the conversion of the loopback constant.
  api->SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
  fw::ZentlinkDeviceLink link(*api);
  Quiet quiet;
  fw::RavlinkStateBuffer state;
  // The process id keeps the working folders of test processes running at the same time apart.
  const auto dir = std::filesystem::temp_directory_path() / ("fwdx." + std::to_string(getpid()));
  fw::ModuleDocumentCore doc(profile, {link, quiet, quiet, quiet, quiet, state, dir.string()});
  doc.OnNewDocument();
  doc.SearchModules();
  ASSERT_EQ(doc.Nodes().Count(), 1);
  ASSERT_TRUE(doc.OpenNode(0));

  fw::CDataExch1Dlg page;
  page.SetDocument(&doc);
  page.SetSite(&quiet);
  page.OnInitDialog();
  fw::MyCug2& grid = page.Grid();
  // Entry 2 (rows 4 and 5) edited as the user does; entry 3 only in the
  // cells, without the grid telling the page.
  grid.GotoCell(1, 4);
  ASSERT_TRUE(grid.StartEdit(1, 4));
  ASSERT_TRUE(grid.FinishEdit("17"));
  grid.GotoCell(2, 4);
  ASSERT_TRUE(grid.StartEdit(2, 4));
  ASSERT_TRUE(grid.FinishEdit("127.0.0.5"));
  grid.SetText(1, 6, "99");
  grid.SetText(2, 6, "127.0.0.6");
  // A single bit covers the whole entry: both the number and the address of entry 2 were edited,
  // yet only 0x80000000 >> 5 = 0x04000000 is set. Entry 3 adds no bit, which is what later keeps
  // its cell texts from reaching the device.
  EXPECT_EQ(page.Mask(0), 0x04000000u);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(quiet.boxes.empty());

  const auto block = doc.Nodes()[0].Block(32);
  // Entries count from 0 in two separate arrays of the block: 16-bit numbers from offset 396 and
  // 32-bit addresses from offset 12. Entry 2 is therefore at 400 and 20, and the untouched entry 3
  // at 402 and 24.
  EXPECT_EQ(fw::GetBE16(block.data() + 396 + 2 * 2), 17);
  EXPECT_EQ(fw::GetBE32(block.data() + 12 + 4 * 2), 0x7F000005u);
  EXPECT_EQ(fw::GetBE16(block.data() + 396 + 2 * 3), 0);
  EXPECT_EQ(fw::GetBE32(block.data() + 12 + 4 * 3), 0u);
  // The page shows the device's own block again.
  EXPECT_EQ(grid.Text(1, 6), "0");
  EXPECT_EQ(grid.Text(2, 4), "127.0.0.5");
  sim.stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
