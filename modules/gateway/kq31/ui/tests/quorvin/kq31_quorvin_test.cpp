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

// In the order the view shows them (node numbers 1 and 2), searched in reverse.
const std::vector<ListedNode> kGateways = {
    {"kq31-140.ini,node_number=1,ip=127.0.0.2", "KQ31-0140", "00 18 23 31 01 40", kBlocks, kTabNames},
    {"kq31-140.ini,node_number=2,firmware=0x0155,reply.0=80,name=KQ31-0155,mac=00:18:23:31:01:55",
     "KQ31-0155", "00 18 23 31 01 55", kBlocks, kTabNames},
};

using Kq31Quorvin = ModuleInQuorvin;

TEST_P(Kq31Quorvin, EveryFirmwareReadsTheSameBlocksAndShowsTheNinePages) {
  StartDevices(ProfilesInReverse(kGateways));
  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq31_quorvin_node_view.png", "dump state"};
  for (const std::string& step : OpenEachNode(kGateways.size(), [&](std::size_t i) {
         if (i != 0) return Lines{"click cancel"};
         // OK applies the pages shown: a look at the clock writes nothing.
         return Lines{"tab 12320 3", "screenshot " + shots + "/kq31_quorvin_ntp_page.png", "click ok"};
       }))
    script.push_back(step);
  script.push_back("quit");
  Run(script);

  ExpectOpenAndActive("KQ-31.dll,F200", "KQ-31");
  ExpectEachNodeOpened(kGateways);
}

TEST_P(Kq31Quorvin, ALockedGatewayOpensOnSecurity) {
  ExpectLockedSheetOpensOn("kq31-140.ini,password=1234", kTabNames, "8");
}

// The simulator's notes of the writes it took, oldest first.
Lines WriteNotes(const std::string& log) {
  Lines writes;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto note = line.find(" | write");
    if (note != std::string::npos) writes.push_back(line.substr(note + 3));
  }
  return writes;
}

// A gateway on Modbus (no port on User Define) that reports zeros for the
// greyed listen and destination ports: after a look at User Define, a name
// typed on Basic goes out with OK, which closes the sheet; nothing else is
// written.
TEST_P(Kq31Quorvin, ZeroGreyedPortsDoNotKeepTheSheetOpen) {
  StartDevices({"kq31-140.ini,block13.u16.8=0,block13.u16.10=0,block13.u16.48=0,"
                "block13.u16.50=0"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", SheetStep("tab 12320 7"), SheetStep("dump user-define"),
       SheetStep("screenshot " + shots + "/kq31_quorvin_greyed_user_define.png"),
       SheetStep("tab 12320 1"), SheetStep("enter 1050 cell-4"), SheetStep("click ok"),
       "view-dclick 0", SheetStep("tab 12320 1"), SheetStep("dump after"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto page = Dump("user-define");
  EXPECT_EQ(page["1602.value"], "0");
  EXPECT_EQ(page["1602.enabled"], "0");
  EXPECT_EQ(page["1617.enabled"], "0");
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_EQ(WriteNotes(log), Lines{"write block 0 mask 0x80000000 merged 0x80000000"}) << log;
  ExpectDumped("after", {{"1050.value", "cell-4"}});
}

INSTANTIATE_TEST_SUITE_P(KQ31, Kq31Quorvin, ::testing::Values(ModuleUnderTest{"KQ-31", "F200"}));

}  // namespace
}  // namespace qrv::host::testing
