// The KQ-31 module inside the real Quorvin against simulated gateways: the
// IP search opens the module, a double click on each gateway reads the same
// fourteen blocks whatever its firmware and opens the sheet with the nine
// pages, OK after a look at the NTP page writes nothing, and a locked
// gateway's sheet opens on its Security page.
#include <gtest/gtest.h>

#include <map>
#include <optional>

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

// A gateway on Modbus (no port on User Define) that reports zeros for the
// greyed listen and destination ports: after a look at User Define, a name
// typed on Basic goes out with OK, which closes the sheet; nothing else is
// written.
TEST_P(Kq31Quorvin, ZeroGreyedPortsDoNotKeepTheSheetOpen) {
  ExpectZeroGreyedPortsDoNotKeepTheSheetOpen("kq31-140.ini", "kq31_quorvin_greyed_user_define.png");
}

// Dates typed key by key into the NTP page's Custom date go out as typed
// and as the field shows them; a text that is no date the clock can count
// is refused, naming the field, and nothing is written. The gateway writes
// the clock with a marked field: daylight saving ticked while the time
// server is on, the server off again.
TEST_P(Kq31Quorvin, DatesTypedIntoTheNtpPageSetTheClockAsTyped) {
  ExpectTypedDatesSetTheClock("kq31-140.ini", 3, 1710, {"tick 1721 1", "tick 1722 1", "tick 1721 0"},
                              TypedClockDates(), "kq31_quorvin_ntp_typed_date.png");
}

// IP Filter addresses typed with real keys after a click into the "0"
// octet land in the device as typed, also with Tab between the octets
// (172.16.0.1 had gone out as 172.0.16.1, and 192 Tab 168 Tab 1 Tab 20 as
// 192.0.168.0 with "1" and "20" in the netmask).
TEST_P(Kq31Quorvin, TypedAddressesReachTheDeviceAsTyped) {
  ExpectTypedAddressesLand(
      "kq31-140.ini",
      {{6, {"tick 1200 1"}, "click-keys 1204 0 172.16.0.1", {{"1204.value", "172.16.0.1"}}, 6, {{20, "AC 10 00 01"}}},
       {6, {"tick 1200 1"}, "click-keys 1201 0 192{tab}168{tab}1{tab}20",
        {{"1201.value", "192.168.1.20"}, {"1209.value", "0.0.0.0"}}, 6,
        {{8, "C0 A8 01 14"}, {20, "AC 10 00 01"}, {40, "00 00 00 00"}}}},
      "kq31_quorvin_typed_address.png");
}

INSTANTIATE_TEST_SUITE_P(KQ31, Kq31Quorvin, ::testing::Values(ModuleUnderTest{"KQ-31", "F200"}));

}  // namespace
}  // namespace qrv::host::testing
