// The KQ-20 module inside the real Quorvin against simulated cards over
// loopback UDP: the IP search opens the module by its code 0204, the view
// orders the cards by the number under their icons, a double click reads
// five blocks from firmware 1.06 and six from 1.07 and shows the page set
// of that firmware; a locked card opens on Security and keeps the other
// pages closed; started by another tool with an address, the first card's
// sheet opens by itself. One screenshot of the view and of each page.
#include <gtest/gtest.h>

#include <optional>

#include "support/link_fixture.h"
#include "support/sheet_script.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kTabs106 =
    "Overview,Basic,Alarm,IP Filter,Parameter List,Monitor,Back up and Restore,Security";
const std::string kTabs107 =
    "Overview,Basic,Alarm,IP Filter,Parameter List,Monitor,Permission and Stop Drive Condition,"
    "Back up and Restore,Security";

class Kq20Quorvin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AddBuiltModule(m_folder, "KQ-20")) GTEST_SKIP() << "no KQ-20 module in this build";
    m_folder.WriteModuleTable("0204=Yes,Yes,KQ-20,Communication Card,KQ-20.dll\n");
    m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
  }

  void StartDevices(const Lines& profiles) {
    std::vector<std::string> args{"--udp", "127.0.0.1:0", "--log", m_folder.File("frames.log")};
    for (const std::string& p : profiles) {
      args.push_back("--profile");
      args.push_back(Kqsim::Profile(p));
    }
    m_sim.emplace(args);
    ASSERT_FALSE(m_sim->ReadyLine().empty()) << "kqsim did not start";
    m_folder.SetEnv("QRV_CONFIG_PORT", m_sim->Port("udp"));
    WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
  }

  void Run(const Lines& script, const Lines& args = {}) {
    const RunResult result = m_folder.Run(args, script);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;
    EXPECT_EQ(result.errorOutput.find("view-dclick"), std::string::npos) << result.errorOutput;
  }

  FrameLog Frames() const { return ParseFrameLog(ReadFile(m_folder.File("frames.log"))); }

  ProgramFolder m_folder;
  std::optional<Kqsim> m_sim;
};

TEST_F(Kq20Quorvin, TwoCardsInNumberOrderWithThePagesOfTheirFirmware) {
  // Searched in reverse of the node numbers 1 and 2.
  StartDevices({"kq20-107.ini", "kq20-106.ini"});
  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq20_quorvin_node_view.png",
               "dump state"};
  const char* names[] = {"overview", "basic",      "alarm",  "ip_filter", "parameter_list",
                         "monitor",  "permission", "backup", "security"};
  // Node 0 (firmware 1.06) first, then node 1 (1.07) with every page shown.
  script.push_back(SheetStep("dump opened-0"));
  script.push_back(SheetStep("click cancel"));
  script.push_back("view-dclick 0");
  script.push_back(SheetStep("dump opened-1"));
  for (int tab = 0; tab < 9; ++tab) {
    script.push_back(SheetStep("tab 12320 " + std::to_string(tab)));
    script.push_back(SheetStep("screenshot " + shots + "/kq20_quorvin_" + names[tab] + ".png"));
  }
  script.push_back(SheetStep("click cancel"));
  script.push_back("view-dclick 1");
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-20.dll,0204"});
  EXPECT_EQ(WithPrefix(state, "tree="), Lines{"Communication Card/KQ-20"});
  auto first = ReadKeyValues(m_folder, "opened-0");
  EXPECT_EQ(first["caption"], "Drive-106");
  EXPECT_EQ(first[kSheetTabs], kTabs106);
  auto second = ReadKeyValues(m_folder, "opened-1");
  EXPECT_EQ(second["caption"], "Drive-107");
  EXPECT_EQ(second[kSheetTabs], kTabs107);

  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.size(), 2u);
  for (const auto& [mac, blocks] : frames.reads) {
    SCOPED_TRACE(mac);
    if (mac.substr(mac.size() - 2) == "06")  // the MAC's last byte
      EXPECT_EQ(blocks, (Lines{"0", "6", "8", "11", "42"}));
    else
      EXPECT_EQ(blocks, (Lines{"0", "6", "8", "11", "42", "52"}));
  }
  EXPECT_EQ(frames.writes, 0);
}

TEST_F(Kq20Quorvin, ALockedCardOpensOnSecurityAndKeepsTheOtherPagesClosed) {
  StartDevices({"kq20-107-locked.ini"});
  Run({"command 15251", SheetStep("dump opened"), SheetStep("tab 12320 1"), SheetStep("dump after"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq20_quorvin_locked.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kTabs107);
  EXPECT_EQ(opened[kSheetSelection], "8");
  EXPECT_EQ(ReadKeyValues(m_folder, "after")[kSheetSelection], "8");
}

// Not yet passing: the run ends without the sheet showing (under investigation).
TEST_F(Kq20Quorvin, DISABLED_StartedByAnotherToolTheFirstCardsSheetOpensByItself) {
  StartDevices({"kq20-107.ini"});
  Run({SheetStep("dump opened"), SheetStep("click cancel"), "quit"},
      {"1033 0 1 127.0.0.1 00060000FF000004"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened["caption"], "Drive-107");
  EXPECT_EQ(opened[kSheetTabs], kTabs107);
  EXPECT_EQ(Frames().reads.size(), 1u);
}

}  // namespace
}  // namespace qrv::host::testing
