// The KQ-32 module inside the real Quorvin against simulated gateways on
// both sides of firmware 1.46: the IP search opens the module, a double
// click on each gateway reads that firmware's blocks (block 12 always,
// block 8 or block 44) and opens the sheet with that firmware's pages, the
// EtherNet/IP page among them and no time server; a locked gateway's sheet
// opens on its Security page.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

struct Gateway {
  std::string profile;
  std::string name, mac;
  Lines blocks;
  std::string tabs;
};

const std::string kOldTabs =
    "Overview,Basic,Mail,Monitor,IP Filter,EtherNet/IP,User Define,Security";
const std::string kNewTabs =
    "Overview,Basic,Mail,Monitor,Slave Mode,IP Filter,EtherNet/IP,User Define,Security";

// In the order the view shows them: node numbers 1 and 2, searched in reverse.
const Gateway kGateways[] = {
    {"kq32-147.ini,node_number=1,ip=127.0.0.2", "KQ32-0147", "00 18 23 32 01 47",
     {"0", "1", "2", "6", "9", "10", "11", "12", "13", "44"}, kNewTabs},
    {"kq32-146.ini,node_number=2", "KQ32-0146", "00 18 23 32 01 46",
     {"0", "1", "2", "6", "8", "9", "10", "11", "12", "13"}, kOldTabs},
};

using Kq32Quorvin = ModuleInQuorvin;

TEST_P(Kq32Quorvin, EachFirmwareReadsItsBlocksAndShowsItsPages) {
  Lines profiles;
  for (auto it = std::rbegin(kGateways); it != std::rend(kGateways); ++it) profiles.push_back(it->profile);
  StartDevices(profiles);

  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq32_quorvin_node_view.png", "dump state"};
  for (std::size_t i = 0; i < std::size(kGateways); ++i) {
    const std::string n = std::to_string(i);
    script.push_back(SheetStep("dump opened-" + n));
    script.push_back(SheetStep("click cancel"));
    script.push_back("view-dclick " + n);
  }
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-32.dll,0201"});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{"KQ-32"});

  const FrameLog frames = Frames();
  for (std::size_t i = 0; i < std::size(kGateways); ++i) {
    const Gateway& g = kGateways[i];
    SCOPED_TRACE(g.name);
    auto opened = ReadKeyValues(m_folder, "opened-" + std::to_string(i));
    EXPECT_EQ(opened["caption"], g.name);
    EXPECT_EQ(opened[kSheetTabs], g.tabs);
    EXPECT_EQ(opened[kSheetSelection], "0");
    auto reads = frames.reads.find(g.mac);
    ASSERT_NE(reads, frames.reads.end());
    EXPECT_EQ(reads->second, g.blocks);
  }
  EXPECT_EQ(frames.reads.size(), std::size(kGateways));
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq32Quorvin, ALockedGatewayOpensOnSecurity) {
  StartDevices({"kq32-147.ini,password=1234"});
  Run({"command 15251", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kNewTabs);
  EXPECT_EQ(opened[kSheetSelection], "8");
}

INSTANTIATE_TEST_SUITE_P(KQ32, Kq32Quorvin, ::testing::Values(ModuleUnderTest{"KQ-32", "0201"}));

}  // namespace
}  // namespace qrv::host::testing
