// The download of one position on a project's parts: the routines of each
// port in their order with their arguments, the report line each result
// gets, and what a failed link, an older firmware or a failed routine does.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <functional>

#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/route_project.h"
#include "brellix/core/transfer/walks/download_walk.h"

namespace blxtest {
namespace {

using Lines = std::vector<std::string>;

constexpr std::uint16_t kBlx91 = 0x4041;
constexpr std::uint16_t kBlx90 = 0x4042;

// UI texts that name their number ("T166", "T181 COM1").
void NumberedTexts(blx::RecordingNotifier& notifier) {
  for (int id : {164, 166, 167, 169, 171, 182, 184, 193, 194, 195, 208, 210, 211})
    notifier.uiTexts[id] = "T" + std::to_string(id);
  for (int id : {168, 170, 181, 183, 185, 186}) notifier.uiTexts[id] = "T" + std::to_string(id) + " %s";
  notifier.uiTexts[19] = "Ext";
  notifier.uiTexts[187] = "Rack %s slot";
}

// A Kesto project on station 5: extension 1 a BLX91 with both ports in UD
// Link, its group list and both sequences (firmware 1.02); extension 2 a
// BLX90 with MODBUS and BACnet, its item set on COM1 and its map.
struct KestoParts : RouteProject {
  KestoParts() : RouteProject(blx::kKesto) {
    NumberedTexts(notifier);
    records.comm[blx::kSlaveID] = 5;
    AddModule(0, 1, 1, 1).FwVersion = 0x0102;
    AddModule(0, 2, 0, 2);
    EXPECT_TRUE(edits.AddGroupList());
    records.GroupLists().Get(0)->Slot = 1;
    for (int port = 1; port <= 2; ++port) {
      EXPECT_TRUE(edits.AddSequence());
      records.Sequences().Get(port - 1)->Slot = 1;
      records.Sequences().Get(port - 1)->Port = port;
    }
    EXPECT_TRUE(edits.AddModbusAdvance());
    records.ModbusAdvances().Get(0)->Slot = 2;
    records.ModbusAdvances().Get(0)->Port = 1;
    records.BACnets().Get(1)->Slot = 2;
    transfers.results["ReadFirmwareVersionByPlc"] = htons(0x0102);
  }
};

TEST(DownloadWalk, KestoPositionsRunTheRoutinesOfTheirPorts) {
  struct Case {
    int position;
    std::uint16_t type;
    Lines calls;
    Lines report;
  } cases[] = {
      {1, kBlx91,
       {"open 1", "WriteControlRegisterByPlc 1 5 100", "ReadFirmwareVersionByPlc 1 5 100",
        "DownloadModuleParamsByPlc 1 5 100 0", "DownloadGroupListsByPlc 1 5 100 0",
        "DownloadSequencesByPlc 1 5 100 1 0", "DownloadSequencesByPlc 1 5 100 2 1", "close 1"},
       {"Ext 1:", "T184", "T164", "T186 COM1", "T186 COM2", "T208", ""}},
      {2, kBlx90,
       {"open 1", "WriteControlRegisterByPlc 1 5 101", "ReadFirmwareVersionByPlc 1 5 101",
        "DownloadModuleParamsByPlc 1 5 101 1", "DownloadModAdvByPlc 1 5 101 1 0", "DownloadBacnetByPlc 1 5 101 1",
        "close 1"},
       {"Ext 2:", "T184", "T185 COM1", "T194", ""}},
      // BACnet goes only to a BLX90.
      {2, kBlx91,
       {"open 1", "WriteControlRegisterByPlc 1 5 101", "ReadFirmwareVersionByPlc 1 5 101",
        "DownloadModuleParamsByPlc 1 5 101 1", "DownloadModAdvByPlc 1 5 101 1 0", "close 1"},
       {"Ext 2:", "T184", "T185 COM1", "T208", ""}},
      // No module: no link.
      {3, kBlx91, {}, {"Ext 3:", "T166", ""}},
  };
  for (Case& c : cases) {
    KestoParts p;
    std::vector<std::string> report{"before"};
    EXPECT_TRUE(blx::DownloadWalk(p, p.transfers.routes).DownloadKestoPosition(c.position, c.type, report));
    EXPECT_EQ(p.transfers.log, c.calls) << c.position;
    c.report.insert(c.report.begin(), "before");
    EXPECT_EQ(report, c.report) << c.position;
  }
}

TEST(DownloadWalk, KestoPositionWithoutItsRecordsSaysWhatIsMissing) {
  RouteProject p(blx::kKesto);
  NumberedTexts(p.notifier);
  p.AddModule(0, 4, 0, 1);
  p.transfers.results["ReadFirmwareVersionByPlc"] = htons(0x0100);
  std::vector<std::string> report;
  EXPECT_TRUE(blx::DownloadWalk(p, p.transfers.routes).DownloadKestoPosition(4, kBlx90, report));
  EXPECT_EQ(report, (Lines{"Ext 4:", "T184", "T181 COM1", "T182", "T183 COM2", ""}));
  EXPECT_EQ(p.transfers.log.back(), "close 1");
}

TEST(DownloadWalk, KestoFailuresCloseTheLinkOnceAndTheRestReportsFailed) {
  struct Case {
    const char* name;
    std::function<void(KestoParts&)> setUp;
    bool goesOn;
    Lines calls;
    Lines report;
  };
  const Lines opened = {"open 1", "WriteControlRegisterByPlc 1 5 100", "ReadFirmwareVersionByPlc 1 5 100"};
  auto with = [&](Lines more) {
    Lines all = opened;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"link", [](KestoParts& p) { p.side.linkOpens = false; }, true, {"open failed"}, {"Ext 1:", "T171", ""}},
      {"older firmware", [](KestoParts& p) { p.transfers.results["ReadFirmwareVersionByPlc"] = htons(0x0101); },
       false, with({"close 1"}), {"Ext 1:", "T210", "T211"}},
      // The failed read closed the link itself: nothing more is sent or closed.
      {"firmware read", [](KestoParts& p) { p.transfers.results["ReadFirmwareVersionByPlc"] = 0xFFFF; }, true,
       opened, {"Ext 1:", "T167", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
      {"parameters", [](KestoParts& p) { p.transfers.results["DownloadModuleParamsByPlc"] = -1; }, true,
       with({"DownloadModuleParamsByPlc 1 5 100 0", "close 1"}),
       {"Ext 1:", "T167", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
      {"group lists", [](KestoParts& p) { p.transfers.results["DownloadGroupListsByPlc"] = -1; }, true,
       with({"DownloadModuleParamsByPlc 1 5 100 0", "DownloadGroupListsByPlc 1 5 100 0", "close 1"}),
       {"Ext 1:", "T184", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
  };
  for (const Case& c : cases) {
    KestoParts p;
    c.setUp(p);
    std::vector<std::string> report;
    EXPECT_EQ(blx::DownloadWalk(p, p.transfers.routes).DownloadKestoPosition(1, kBlx91, report), c.goesOn) << c.name;
    EXPECT_EQ(p.transfers.log, c.calls) << c.name;
    EXPECT_EQ(report, c.report) << c.name;
  }
}

// The same rack entry is slot 2 in the Orunel report and 3 in the Ilkara
// one; Ilkara downloads only the group lists, an empty image (-1) without one.
TEST(DownloadWalk, RackFamiliesNumberTheirSlotsAndPickTheirRoutines) {
  {
    RouteProject p(blx::kOrunel);
    NumberedTexts(p.notifier);
    p.records.comm[blx::kSlaveID] = 5;
    p.AddModule(1, 3, 1, 0);
    ASSERT_TRUE(p.edits.AddGroupList());
    p.records.GroupLists().Get(0)->Rack = 1;
    p.records.GroupLists().Get(0)->Slot = 3;
    p.transfers.results["ReadFirmwareVersionByManager"] = htons(0x1000);
    std::vector<std::string> report;
    EXPECT_TRUE(blx::DownloadWalk(p, p.transfers.routes).DownloadRackPosition(1, 3, report));
    EXPECT_EQ(report, (Lines{"Rack 1 slot 2:", "T184", "T181 COM2", "T164", "T183 COM1", ""}));
    EXPECT_EQ(p.transfers.log,
              (Lines{"open 1", "ReadFirmwareVersionByManager 1 5 1 3", "DownloadModuleParamsByManager 1 5 1 3 0",
                     "DownloadGroupListsByManager 1 5 1 3 0", "close 1"}));
  }
  {
    RouteProject p(blx::kIlkara);
    NumberedTexts(p.notifier);
    p.records.comm[blx::kSlaveID] = 5;
    p.AddModule(1, 3, 1, 1);
    p.transfers.results["ReadFirmwareVersionLongByManager"] = htonl(0x1000);
    std::vector<std::string> report;
    EXPECT_TRUE(blx::DownloadWalk(p, p.transfers.routes).DownloadRackPosition(1, 3, report));
    EXPECT_EQ(report, (Lines{"Rack 1 slot 3:", "T164", ""}));
    EXPECT_EQ(p.transfers.log, (Lines{"open 1", "ReadFirmwareVersionLongByManager 1 5 1 3",
                                      "DownloadGroupListsAltByManager 1 5 1 3 -1", "close 1"}));
  }
}

TEST(DownloadWalk, RackPositionStopsAtAnOlderFirmwareAndSaysNothingOfALink) {
  struct Case {
    const char* name;
    bool linkOpens;
    std::uint16_t firmware;
    bool goesOn;
    Lines calls;
    Lines report;
  } cases[] = {
      {"older firmware", true, 0x0FFF, false, {"open 1", "ReadFirmwareVersionByManager 1 0 2 1", "close 1"},
       {"Rack 2 slot 0:", "T210", "T211"}},
      // The link's own message said it: the report has only an empty line.
      {"link", false, 0x1000, true, {"open failed"}, {"Rack 2 slot 0:", ""}},
  };
  for (const Case& c : cases) {
    RouteProject p(blx::kOrunel);
    NumberedTexts(p.notifier);
    p.AddModule(2, 1, 0, 0);
    p.side.linkOpens = c.linkOpens;
    p.transfers.results["ReadFirmwareVersionByManager"] = htons(c.firmware);
    std::vector<std::string> report;
    EXPECT_EQ(blx::DownloadWalk(p, p.transfers.routes).DownloadRackPosition(2, 1, report), c.goesOn) << c.name;
    EXPECT_EQ(p.transfers.log, c.calls) << c.name;
    EXPECT_EQ(report, c.report) << c.name;
  }
}

// A module that does not answer the firmware read over the manager route
// has no version: it used to read as 0, "older than the project's", and the
// download stopped there. The user reads that it did not answer (message
// 32), the link is closed, and each transfer of the position reports that
// it could not be made; the walk goes on to the next position.
TEST(DownloadWalk, RackPositionWhoseModuleDidNotAnswerSaysSoAndGoesOn) {
  struct Case {
    const char* name;
    int family;
    const char* read;
    int p1, p2;
    Lines calls;
    Lines report;
  } cases[] = {
      {"Orunel", blx::kOrunel, "ReadFirmwareVersionByManager", 1, 0,
       {"open 1", "ReadFirmwareVersionByManager 1 5 1 3", "close 1"},
       {"Rack 1 slot 2:", "T167", "T181 COM2", "T182", "T183 COM1", ""}},
      {"Ilkara", blx::kIlkara, "ReadFirmwareVersionLongByManager", 1, 1,
       {"open 1", "ReadFirmwareVersionLongByManager 1 5 1 3", "close 1"}, {"Rack 1 slot 3:", "T169", ""}},
  };
  for (const Case& c : cases) {
    RouteProject p(c.family);
    NumberedTexts(p.notifier);
    p.records.comm[blx::kSlaveID] = 5;
    p.AddModule(1, 3, c.p1, c.p2);
    p.transfers.results[c.read] = 0;
    std::vector<std::string> report;
    EXPECT_TRUE(blx::DownloadWalk(p, p.transfers.routes).DownloadRackPosition(1, 3, report)) << c.name;
    EXPECT_EQ(p.transfers.log, c.calls) << c.name;
    EXPECT_EQ(report, c.report) << c.name;
    EXPECT_EQ(p.notifier.MessageIds(), std::vector<int>{32}) << c.name;
  }
}

// The walk over the manager route itself: the frames the Ilkara position
// sends, the long firmware read (command 4 at 0x601, two words) and the
// group-list write of the empty image (six zero bytes behind its length 3).
TEST(DownloadWalk, IlkaraPositionSendsItsFramesOverTheManagerRoute) {
  RouteProject p(blx::kIlkara);
  NumberedTexts(p.notifier);
  p.records.comm[blx::kAutoRetry] = 3;
  p.records.comm[blx::kTimeout] = 400;
  p.AddModule(1, 3, 1, 1);  // firmware word 0x1000, no group list
  FakeManagerLink link;
  link.Put(4, 0x601, {0x00, 0x00, 0x10, 0x00});
  blx::ManagerRoute manager(p, link);
  blx::TransferRoutes route;
  route.AttachManager(&manager);
  std::vector<std::string> report;
  EXPECT_TRUE(blx::DownloadWalk(p, route).DownloadRackPosition(1, 3, report));
  EXPECT_EQ(report, (Lines{"Rack 1 slot 3:", "T164", ""}));
  EXPECT_EQ(p.transfers.log, (Lines{"open 1", "close 1"}));
  ASSERT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(link.sent[0].Command(), 4);
  EXPECT_EQ(link.sent[0].Address(), 0x601u);
  EXPECT_EQ(link.sent[0].Words(), 2);
  EXPECT_EQ(std::vector<std::uint8_t>(link.sent[1].bytes.begin() + 13, link.sent[1].bytes.end()),
            (std::vector<std::uint8_t>{0, 3, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace blxtest
