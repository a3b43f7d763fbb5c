// The KQ-31 module inside the real Quorvin against simulated gateways: the
// IP search opens the module, a double click on each gateway reads the same
// fourteen blocks whatever its firmware and opens the sheet with the nine
// pages, OK after a look at the NTP page writes nothing, and a locked
// gateway's sheet opens on its Security page.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kTabNames = "Overview,Basic,Mail,NTP,Monitor,Slave Mode,IP Filter,User Define,Security";
const Lines kBlocks = {"0", "1", "2", "4", "6", "9", "10", "11", "13", "44", "47", "48", "49", "50"};

struct Gateway {
  std::string profile, name, mac;
};

// In the order the view shows them (node numbers 1 and 2), searched in reverse.
const Gateway kGateways[] = {
    {"kq31-140.ini,node_number=1,ip=127.0.0.2", "KQ31-0140", "00 18 23 31 01 40"},
    {"kq31-140.ini,node_number=2,firmware=0x0155,reply.0=80,name=KQ31-0155,mac=00:18:23:31:01:55",
     "KQ31-0155", "00 18 23 31 01 55"},
};

using Kq31Quorvin = ModuleInQuorvin;

TEST_P(Kq31Quorvin, EveryFirmwareReadsTheSameBlocksAndShowsTheNinePages) {
  StartDevices({kGateways[1].profile, kGateways[0].profile});
  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq31_quorvin_node_view.png", "dump state"};
  for (std::size_t i = 0; i < std::size(kGateways); ++i) {
    const std::string n = std::to_string(i);
    script.push_back(SheetStep("dump opened-" + n));
    if (i == 0) {
      script.push_back(SheetStep("tab 12320 3"));
      script.push_back(SheetStep("screenshot " + shots + "/kq31_quorvin_ntp_page.png"));
      // OK applies the pages shown: a look at the clock writes nothing.
      script.push_back(SheetStep("click ok"));
    } else {
      script.push_back(SheetStep("click cancel"));
    }
    script.push_back("view-dclick " + n);
  }
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-31.dll,F200"});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{"KQ-31"});
  const FrameLog frames = Frames();
  for (std::size_t i = 0; i < std::size(kGateways); ++i) {
    const Gateway& g = kGateways[i];
    SCOPED_TRACE(g.name);
    auto opened = ReadKeyValues(m_folder, "opened-" + std::to_string(i));
    EXPECT_EQ(opened["caption"], g.name);
    EXPECT_EQ(opened[kSheetTabs], kTabNames);
    EXPECT_EQ(opened[kSheetSelection], "0");
    auto reads = frames.reads.find(g.mac);
    ASSERT_NE(reads, frames.reads.end());
    EXPECT_EQ(reads->second, kBlocks);
  }
  EXPECT_EQ(frames.reads.size(), std::size(kGateways));
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq31Quorvin, ALockedGatewayOpensOnSecurity) {
  StartDevices({"kq31-140.ini,password=1234"});
  Run({"command 15251", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kTabNames);
  EXPECT_EQ(opened[kSheetSelection], "8");
}

INSTANTIATE_TEST_SUITE_P(KQ31, Kq31Quorvin, ::testing::Values(ModuleUnderTest{"KQ-31", "F200"}));

}  // namespace
}  // namespace qrv::host::testing
