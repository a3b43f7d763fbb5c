// The KQ-30 module inside the real Quorvin against simulated gateways of
// five firmware versions: the IP search opens the module, its view shows
// the gateways in node-number order, a double click on each reads the
// blocks of that firmware and opens the sheet with that firmware's pages,
// and a locked gateway's sheet opens on its Security page.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <map>
#include <optional>
#include <sstream>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kOldTabs = "Overview,Basic,Mail,Monitor,IP Filter,User Define,Security";
const std::string kNewTabs = "Overview,Basic,Mail,Monitor,Slave Mode,IP Filter,User Define,Security";

// In the order the view shows them: node numbers 1 to 5, searched in
// reverse; each profile with this test's node number and address.
const std::vector<ListedNode> kGateways = {
    {"kq30-155-master.ini,node_number=1,ip=127.0.0.5", "KQ30-1550", "00 18 23 30 15 50",
     {"0", "1", "2", "4", "6", "9", "10", "11", "13", "44"}, kNewTabs},
    {"kq30-154.ini,node_number=2,ip=127.0.0.4", "KQ30-0154", "00 18 23 30 01 54",
     {"0", "1", "2", "4", "6", "9", "10", "11", "13", "44"}, kNewTabs},
    {"kq30-153.ini,node_number=3,ip=127.0.0.3", "KQ30-0153", "00 18 23 30 01 53",
     {"0", "1", "2", "4", "6", "9", "10", "11", "13", "44"}, kNewTabs},
    {"kq30-152.ini,node_number=4,ip=127.0.0.2", "KQ30-0152", "00 18 23 30 01 52",
     {"0", "1", "2", "6", "9", "10", "11", "13", "44"}, kNewTabs},
    {"kq30-148.ini,node_number=5", "KQ30-0148", "00 18 23 30 01 48",
     {"0", "1", "2", "6", "8", "9", "10", "11", "13"}, kOldTabs},
};

using Kq30Quorvin = ModuleInQuorvin;

TEST_P(Kq30Quorvin, EachFirmwareReadsItsBlocksAndShowsItsPages) {
  StartDevices(ProfilesInReverse(kGateways));

  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq30_quorvin_node_view.png", "dump state"};
  for (const std::string& step : OpenEachNode(kGateways.size(), [&](std::size_t i) {
         if (i != 0) return Lines{"click cancel"};
         return Lines{"screenshot " + shots + "/kq30_quorvin_sheet_155.png", "click cancel"};
       }))
    script.push_back(step);
  // Beside the last node: nothing opens, nothing is read.
  script.push_back("view-dclick " + std::to_string(kGateways.size()));
  script.push_back("quit");
  Run(script);

  ExpectOpenAndActive("KQ-30.dll,0200", "KQ-30");
  ExpectEachNodeOpened(kGateways);
}

TEST_P(Kq30Quorvin, ALockedGatewayOpensOnSecurity) {
  StartDevices({"kq30-155-slave.ini,password=1234"});
  Run({"command 15251", SheetStep("dump opened"), SheetStep("tab 12320 1"), SheetStep("dump basic"),
       SheetStep("tab 12320 2"), SheetStep("dump mail"), SheetStep("click cancel"), "view-dclick 0",
       "quit"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], kNewTabs);
  EXPECT_EQ(opened[kSheetSelection], "7");
  // Basic and Mail wait for the login.
  EXPECT_EQ(ReadKeyValues(m_folder, "basic")[kSheetSelection], "7");
  EXPECT_EQ(ReadKeyValues(m_folder, "mail")[kSheetSelection], "7");
}

// Pixels of exactly this colour in a picture.
std::size_t PixelsOf(const std::string& png, unsigned char red, unsigned char green, unsigned char blue) {
  wxInitializer wx;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (!image.LoadFile(png, wxBITMAP_TYPE_PNG)) return 0;
  std::size_t n = 0;
  const unsigned char* rgb = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3)
    n += rgb[0] == red && rgb[1] == green && rgb[2] == blue;
  return n;
}

// The gateway view draws a selected node's labels on red 32, green 95,
// blue 192 (the other modules' views on 32, 96, 192).
TEST_P(Kq30Quorvin, ASelectedGatewayIsDrawnOnTheGatewaysBlue) {
  StartDevices({"kq30-155-master.ini"});
  const std::string shot = ScreenshotFolder() + "/kq30_quorvin_selected_node.png";
  Run({"command 15251", SheetStep("click cancel"), "view-dclick 0", "screenshot " + shot, "quit"});
  EXPECT_GT(PixelsOf(shot, 32, 95, 192), 100u);
  EXPECT_EQ(PixelsOf(shot, 32, 96, 192), 0u);
}

// Addresses typed with real keys as a user types them land in the device
// as typed: over the Basic page's selected address and gateway, and after a
// click into the IP Filter's "0" octets. (192.168.1.5 had gone out as
// 192.0.168.15, 10.1.2.3 as 10.0.1.23 and 255.255.255.0 as 25.5.255.255.)
TEST_P(Kq30Quorvin, TypedAddressesReachTheDeviceAsTyped) {
  ExpectTypedAddressesLand(
      "kq30-155-master.ini",
      {{1, {}, "keys 1061 192.168.1.5", {{"1061.value", "192.168.1.5"}}, 0, {{36, "C0 A8 01 05"}}},
       {1, {}, "keys 1060 192.168.0.1", {{"1060.value", "192.168.0.1"}}, 0, {{44, "C0 A8 00 01"}}},
       {5, {"tick 1200 1"}, "click-keys 1201 0 10.1.2.3", {{"1201.value", "10.1.2.3"}}, 6, {{8, "0A 01 02 03"}}},
       {5, {"tick 1200 1"}, "click-keys 1209 0 255.255.255.0", {{"1209.value", "255.255.255.0"}}, 6,
        {{8, "0A 01 02 03"}, {40, "FF FF FF 00"}}}},
      "kq30_quorvin_typed_address.png");
}

// An address typed into the Slave Mode relay table's IP cell (a plain text
// cell) with real keys lands as typed too; the table keeps it last octet
// first.
TEST_P(Kq30Quorvin, AnAddressTypedIntoTheRelayTableReachesTheDeviceAsTyped) {
  ExpectTypedAddressesLand("kq30-155-slave.ini",
                           {{4, {"cell-keys 1357 0 0 5 return"}, "cell-keys 1357 1 0 192.168.1.5 return", {}, 9,
                             {{4, "05"}, {104, "05 01 A8 C0"}}}},
                           "kq30_quorvin_typed_relay_address.png");
}

INSTANTIATE_TEST_SUITE_P(KQ30, Kq30Quorvin, ::testing::Values(ModuleUnderTest{"KQ-30", "0200"}));

}  // namespace
}  // namespace qrv::host::testing
