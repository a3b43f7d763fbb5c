// The KQ-40 module inside the real Quorvin against simulated devices of five
// firmware versions: the search opens the module, its view shows the
// devices, a double click on each reads the blocks of that firmware and
// opens the sheet with that firmware's pages, OK and Cancel with nothing
// changed write nothing, and a locked device keeps the sheet on the
// Overview (the Security page excepted).
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

constexpr int kNotebook = 12320;  // its tabs
const std::string kApply = std::to_string(wxID_APPLY);

std::string Tab(int index) { return SheetStep("tab " + std::to_string(kNotebook) + " " + std::to_string(index)); }

using Kq40Quorvin = ModuleInQuorvin;

struct Device {
  std::string profile;
  std::string name, ip, firmware, mac;
  Lines blocks;
  std::string tabs;
  bool ok;  // close the sheet with OK (applies every page shown), else Cancel
};

const Device kDevices[] = {
    {"kq40-190.ini,ip=127.0.0.2", "KQ40-0190", "127.0.0.2", "1.90", "00 18 23 40 01 90",
     {"0", "1", "2", "3", "4", "5", "6"},
     "Overview,Basic,Mail,Data Exchange,IP Filter,Static ARP Table,Security", false},
    {"kq40-205.ini,ip=127.0.0.3", "KQ40-0205", "127.0.0.3", "2.05", "00 18 23 40 02 05",
     {"0", "1", "2", "4", "5", "6", "32", "41"},
     "Overview,Basic,Mail,Data Exchange,RTU Mapping,IP Filter,Static ARP Table,Security", true},
    {"kq40-206.ini,ip=127.0.0.4", "KQ40-0206", "127.0.0.4", "2.06", "00 18 23 40 02 06",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43"},
     "Overview,Basic,Mail,SNMP,Data Exchange,RTU Mapping,IP Filter,Static ARP Table,Security",
     true},
    {"kq40-209.ini,ip=127.0.0.5", "KQ40-0209", "127.0.0.5", "2.09", "00 18 23 40 02 09",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
     "Overview,Basic,Mail,SNMP,Data Exchange,MELSEC Protocol,RTU Mapping,IP Filter,"
     "Static ARP Table,Security",
     true},
    // Compact (subtype 0x22): the reduced page set.
    {"kq40-217-compact.ini,ip=127.0.0.6", "KQ40-0217", "127.0.0.6", "2.17", "00 18 23 40 02 17",
     {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
     "Overview,Basic,Data Exchange,IP Filter,Static ARP Table,Security", false},
};

int TabCount(const std::string& tabs) {
  return 1 + static_cast<int>(std::count(tabs.begin(), tabs.end(), ','));
}

TEST_P(Kq40Quorvin, EachFirmwareReadsItsBlocksAndShowsItsPages) {
  Lines profiles;
  for (const Device& d : kDevices) profiles.push_back(d.profile);
  StartDevices(profiles);

  const std::string shots = ScreenshotFolder();
  Lines script{"command 15251", "screenshot " + shots + "/kq40_quorvin_node_view.png",
               "dump state"};
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    const Device& d = kDevices[i];
    const std::string n = std::to_string(i);
    script.push_back(SheetStep("dump opened-" + n));
    if (d.firmware == "2.09") script.push_back(SheetStep("screenshot " + shots + "/kq40_quorvin_sheet_209.png"));
    // Every page once: each makes its window, none may mark itself modified.
    for (int tab = 1; tab < TabCount(d.tabs); ++tab) script.push_back(Tab(tab));
    script.push_back(SheetStep("dump visited-" + n));
    script.push_back(SheetStep(d.ok ? "click ok" : "click cancel"));
    script.push_back("view-dclick " + n);
  }
  // Where a sixth node would be: no node, no sheet, nothing read.
  script.push_back("view-dclick " + std::to_string(std::size(kDevices)));
  script.push_back("quit");
  Run(script);

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-40.dll,0405"});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{"KQ-40"});

  const FrameLog frames = Frames();
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    const Device& d = kDevices[i];
    SCOPED_TRACE(d.name);
    auto opened = Dump("opened-" + std::to_string(i));
    EXPECT_EQ(opened["caption"], d.name);
    EXPECT_EQ(opened[std::to_string(kNotebook) + ".tabs"], d.tabs);
    EXPECT_EQ(opened[std::to_string(kNotebook) + ".selection"], "0");
    // The Overview shows the node that was clicked.
    EXPECT_EQ(opened["1000.value"], "KQ-40");
    EXPECT_EQ(opened["1006.value"], d.ip);
    EXPECT_EQ(opened["1003.value"], d.firmware);
    EXPECT_EQ(opened[kApply + ".enabled"], "0");

    auto visited = Dump("visited-" + std::to_string(i));
    EXPECT_EQ(visited[std::to_string(kNotebook) + ".selection"], std::to_string(TabCount(d.tabs) - 1));
    EXPECT_EQ(visited[kApply + ".enabled"], "0");

    auto reads = frames.reads.find(d.mac);
    ASSERT_NE(reads, frames.reads.end());
    EXPECT_EQ(reads->second, d.blocks);
  }
  EXPECT_EQ(frames.reads.size(), std::size(kDevices));
  // Nothing was changed, so neither OK nor Cancel wrote a block.
  EXPECT_EQ(frames.writes, 0);
}

TEST_P(Kq40Quorvin, ALockedDeviceKeepsTheSheetOnTheOverviewAndSecurity) {
  StartDevices({"kq40-209.ini,ip=127.0.0.5,password=1234"});
  const int security = 9;  // the last of 2.09's ten pages
  Run({"command 15251", SheetStep("dump opened"), Tab(1), SheetStep("dump basic"), Tab(security),
       SheetStep("dump security"), Tab(4), SheetStep("dump data-exchange"), Tab(0), SheetStep("dump overview"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});

  const std::string selection = std::to_string(kNotebook) + ".selection";
  struct Expect {
    const char* dump;
    int shown;
  };
  // Basic and Data Exchange refuse, from the Overview and from Security alike.
  for (const Expect& e : {Expect{"opened", 0}, Expect{"basic", 0}, Expect{"security", security},
                          Expect{"data-exchange", security}, Expect{"overview", 0}}) {
    SCOPED_TRACE(e.dump);
    EXPECT_EQ(Dump(e.dump)[selection], std::to_string(e.shown));
  }
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"], kDevices[3].tabs);
  EXPECT_EQ(Frames().writes, 0);
}

TEST_P(Kq40Quorvin, ALoginTakesTheLockNoticeAwayAndLeavesNoEmptyBand) {
  StartDevices({"kq40-209.ini,ip=127.0.0.5,password=1234"});
  const int security = 9;
  Run({"command 15251", SheetStep("dump opened"), Tab(security), SheetStep("enter 1305 1234"),
       SheetStep("click 1306"), SheetStep("dump logged-in"), Tab(0),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq40_quorvin_logged_in.png"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  ExpectLockNotice("opened", true);
  ExpectLockNotice("logged-in", false);
  // The sheet lost the notice's row, not just its text.
  auto loggedIn = Dump("logged-in");
  ASSERT_FALSE(loggedIn["height"].empty());
  EXPECT_EQ(loggedIn["height"], loggedIn["fitheight"]);
  EXPECT_LT(std::stoi(loggedIn["height"]), std::stoi(Dump("opened")["height"]));
}

// The plain Search stores the broadcast address; the module then reaches the
// device through it as well.
TEST_P(Kq40Quorvin, AfterSearchByBroadcastTheSheetOpens) {
  if (!InTestNetworkNamespace()) GTEST_SKIP() << "broadcasts only inside the test network namespace";
  StartDevices({kDevices[1].profile}, "0.0.0.0");
  Run({"command 15250", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("opened")[std::to_string(kNotebook) + ".tabs"], kDevices[1].tabs);
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count(kDevices[1].mac), 1u);
  EXPECT_EQ(frames.reads.at(kDevices[1].mac), kDevices[1].blocks);
}

// A slave id typed into firmware 2.05's Data Exchange table with real keys,
// then the cursor taken down past the rows that show: the table scrolls with
// its cell editor closed, and the toolkit does not complain.
TEST_P(Kq40Quorvin, TypingIntoTheDataExchangeTableAndScrollingItDownRaisesNoToolkitComplaint) {
  StartDevices({kDevices[1].profile});
  TypeIntoGridAndScrollDown(3, 1150, 1162, 1, 0, "7", 30);
  auto typed = Dump("typed");
  EXPECT_EQ(typed["1162.cell.0.1"], "7");
  EXPECT_GT(std::atoi(typed["1162.toprow"].c_str()), 0);
}

// An IP Filter address typed with real keys after a click into the "0"
// octet lands in the device as typed (192.168.1.20 had gone out as
// 19.2.168.120).
TEST_P(Kq40Quorvin, ATypedAddressReachesTheDeviceAsTyped) {
  ExpectTypedAddressesLand(
      "kq40-209.ini,ip=127.0.0.5",
      {{7, {"tick 1200 1"}, "click-keys 1202 0 192.168.1.20", {{"1202.value", "192.168.1.20"}}, 6,
        {{12, "C0 A8 01 14"}}}},
      "kq40_quorvin_typed_address.png");
}

// A keyboard user opens a device as a double click does: a click selects
// the first node, Right moves the selection to the second, Return reads
// that node's blocks and opens its sheet; the first is not read.
TEST_P(Kq40Quorvin, ReturnOpensTheSelectedNodesSheet) {
  StartDevices({kDevices[0].profile, kDevices[1].profile});
  Run({"command 15251", SheetStep("dump opened"),
       SheetStep("screenshot " + ScreenshotFolder() + "/kq40_quorvin_sheet_by_return.png"), SheetStep("click cancel"),
       "view-click 0", "key right", "key return", "quit"});
  auto opened = Dump("opened");
  EXPECT_EQ(opened["caption"], kDevices[1].name);
  EXPECT_EQ(opened[std::to_string(kNotebook) + ".tabs"], kDevices[1].tabs);
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.size(), 1u);
  ASSERT_EQ(frames.reads.count(kDevices[1].mac), 1u);
  EXPECT_EQ(frames.reads.at(kDevices[1].mac), kDevices[1].blocks);
}

INSTANTIATE_TEST_SUITE_P(KQ40, Kq40Quorvin, ::testing::Values(ModuleUnderTest{"KQ-40", "0405"}));

}  // namespace
}  // namespace qrv::host::testing
