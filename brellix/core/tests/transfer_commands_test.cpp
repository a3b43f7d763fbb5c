// Download and upload: the report lines per position in their order, the
// firmware check that stops the walk, a link that does not open, failures
// that close the link, and the records an upload leaves in the project.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "support/command_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Lines = std::vector<std::string>;

constexpr std::array<std::uint16_t, 8> kTypes{0x4041, 0x4042, 0, 0, 0, 0, 0, 0};

class TransferCommands : public CommandFixture {
 protected:
  // Kesto: position 1 holds a BLX91 with both ports in UD Link (its group
  // list and both sequences), position 2 a BLX90 with MODBUS and BACnet.
  std::unique_ptr<CBrellixDoc> KestoProject() {
    auto doc = Doc(kKesto);
    AddModule(*doc, 0, 1, 1, 1, 0x0102);
    doc->Parts().records.Modules().Get(0)->Model = 0;
    AddModule(*doc, 0, 2, 0, 2);
    doc->Parts().edits.AddGroupList();
    doc->Parts().records.GroupLists().Get(0)->Slot = 1;
    for (int port = 1; port <= 2; ++port) {
      doc->Parts().edits.AddSequence();
      doc->Parts().records.Sequences().Get(port - 1)->Slot = 1;
      doc->Parts().records.Sequences().Get(port - 1)->Port = port;
    }
    doc->Parts().edits.AddModbusAdvance();
    doc->Parts().records.ModbusAdvances().Get(0)->Slot = 2;
    doc->Parts().records.ModbusAdvances().Get(0)->Port = 1;
    doc->Parts().records.BACnets().Get(1)->Slot = 2;
    device.extension[1] = {};
    device.extension[2] = {};
    return doc;
  }
  void Select(std::array<int, 8> selected) { dialogs.kestoSelections.push_back({selected, kTypes}); }
};

TEST_F(TransferCommands, KestoDownloadReportsEachPositionInOrder) {
  auto doc = KestoProject();
  Select({1, 1, 1, 0, 0, 0, 0, 0});
  doc->OnDownload();
  EXPECT_EQ(dialogs.downloadLines, (Lines{"Ext 1:", "T184", "T164", "T186 COM1", "T186 COM2", "T208", "",
                                          "Ext 2:", "T184", "T185 COM1", "T194", "",
                                          "Ext 3:", "T166", ""}));
  EXPECT_EQ(TransferCalls(),
            (Lines{"WriteControlRegisterByPlc", "ReadFirmwareVersionByPlc", "DownloadModuleParamsByPlc",
                   "DownloadGroupListsByPlc", "DownloadSequencesByPlc", "DownloadSequencesByPlc",
                   "WriteControlRegisterByPlc", "ReadFirmwareVersionByPlc", "DownloadModuleParamsByPlc",
                   "DownloadModAdvByPlc", "DownloadBacnetByPlc"}));
  EXPECT_EQ(device.log[4], "DownloadSequencesByPlc 3 0 100 1 0");
  EXPECT_EQ(device.log[9], "DownloadModAdvByPlc 3 0 101 1 0");
  // The module keeps what the download wrote.
  EXPECT_EQ(device.extension[1].params, doc->Parts().records.Modules().Get(0)->params);
  EXPECT_EQ(device.extension[1].groupListImage, doc->Parts().images.BuildGroupListImage(0));
  EXPECT_EQ(ports.log, (Lines{"open-serial 3 9600 10 1", "close-serial 3", "open-serial 3 9600 10 1", "close-serial 3"}));
}

TEST_F(TransferCommands, OlderFirmwareStopsTheWalkAfterItsLines) {
  auto doc = KestoProject();
  doc->Parts().records.Modules().Get(1)->FwVersion = 0x0200;
  doc->Parts().records.Modules().Get(1)->Model = 1;
  device.extension[2].firmware = 0x01FF;
  Select({1, 1, 1, 0, 0, 0, 0, 0});
  doc->OnDownload();
  const Lines& lines = dialogs.downloadLines;
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(Lines(lines.begin() + 7, lines.end()), (Lines{"Ext 2:", "T210", "T211"}));
  EXPECT_EQ(ports.open, 0);
}

TEST_F(TransferCommands, FailuresCloseTheLinkAndTheRestOfThePositionReportsFailed) {
  struct Case {
    const char* name;
    std::function<void(TransferCommands&)> setUp;
    Lines lines;
  };
  const Case cases[] = {
      {"group lists", [](TransferCommands& t) { t.device.results["DownloadGroupListsByPlc"] = -1; },
       {"Ext 1:", "T184", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
      {"parameters", [](TransferCommands& t) { t.device.results["DownloadModuleParamsByPlc"] = -1; },
       {"Ext 1:", "T167", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
      {"link", [](TransferCommands& t) { t.ports.failSerial = true; }, {"Ext 1:", "T171", ""}},
      // A firmware read that fails has closed the link itself (and said so):
      // the link had opened, so the lines name the transfers that could not
      // be made, not the link.
      {"firmware read", [](TransferCommands& t) { t.device.results["ReadFirmwareVersionByPlc"] = 0xFFFF; },
       {"Ext 1:", "T167", "T169", "T170 COM1", "T170 COM2", "T208", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device = DeviceTransfers();
    ports = FakePorts();
    dialogs.downloadLines.clear();
    auto doc = KestoProject();
    c.setUp(*this);
    Select({1, 0, 0, 0, 0, 0, 0, 0});
    doc->OnDownload();
    EXPECT_EQ(dialogs.downloadLines, c.lines);
    const Lines calls = TransferCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DownloadSequencesByPlc"), 0);
    EXPECT_LE(ports.open, 0);
  }
  EXPECT_EQ(notifier.log.back(), "message 1 COM3");
}

TEST_F(TransferCommands, CancelledSelectionShowsNoReportAndNoTickShowsAnEmptyOne) {
  auto doc = KestoProject();
  doc->OnDownload();
  EXPECT_EQ(std::count(dialogs.log.begin(), dialogs.log.end(), "dialog 151"), 0);
  Select({0, 0, 0, 0, 0, 0, 0, 0});
  doc->OnDownload();
  EXPECT_EQ(dialogs.log.back(), "dialog 151");
  EXPECT_TRUE(dialogs.downloadLines.empty());
}

// The same flag entry is slot 2 in the Orunel report and 3 in the Ilkara one;
// Ilkara downloads only the group lists, an empty image without one.
TEST_F(TransferCommands, RackFamiliesNumberTheirSlotsAndPickTheirRoutines) {
  shell.talvexPort = 47000;
  std::array<int, 32> flags{};
  flags[2] = 1;
  {
    auto doc = Doc(kOrunel);
    AddModule(*doc, 1, 3, 1, 0);
    doc->Parts().edits.AddGroupList();
    doc->Parts().records.GroupLists().Get(0)->Rack = 1;
    doc->Parts().records.GroupLists().Get(0)->Slot = 3;
    device.racked[{1, 3}] = {};
    dialogs.rackSlotSelections.push_back({1, flags});
    doc->OnDownload();
    EXPECT_EQ(dialogs.downloadLines, (Lines{"Rack 1 slot 2:", "T184", "T181 COM2", "T164", "T183 COM1", ""}));
    EXPECT_EQ(doc->Hardware(0, 2).selected, 1);
    EXPECT_EQ(ports.log.front(), "open-tcp 7f000001 47000");
  }
  device = DeviceTransfers();
  auto doc = Doc(kIlkara);
  AddModule(*doc, 1, 3, 0, 1);
  device.racked[{1, 3}] = {};
  dialogs.rackSlotSelections.push_back({1, flags});
  doc->OnDownload();
  EXPECT_EQ(dialogs.downloadLines, (Lines{"Rack 1 slot 3:", "T164", ""}));
  EXPECT_EQ(device.log, (Lines{"ReadFirmwareVersionLongByManager 2 0 1 3", "DownloadGroupListsAltByManager 2 0 1 3 -1"}));
}

TEST_F(TransferCommands, KestoUploadRebuildsTheProjectFromTheModule) {
  auto doc = KestoProject();
  FakeModule& m = device.extension[2];
  m.params.SetWord(kCom1Protocol, 1);
  m.params.SetWord(kCom2Protocol, 0);
  m.firmware = 0x0203;
  doc->Parts().areas.KestoModuleTypes() = kTypes;
  notifier.answers.push_back(Notifier::Answer::kOk);
  dialogs.kestoModules.push_back(2);
  doc->SetModifiedFlag(false);
  doc->OnUpload();
  EXPECT_EQ(notifier.log.front(), "ask 86");
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Slot, 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->FwVersion, 0x0203u);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Model, 1);
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 1);
  ASSERT_EQ(doc->Parts().records.Sequences().Count(), 1);
  EXPECT_EQ(doc->Parts().records.Sequences().Get(0)->Port, 1);
  ASSERT_EQ(doc->Parts().records.ModbusAdvances().Count(), 1);
  EXPECT_EQ(doc->Parts().records.ModbusAdvances().Get(0)->Port, 2);
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{18}));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(shell.log.back(), "view 0");
  EXPECT_EQ(ports.open, 0);
}

// Two projects in one program. The second one uploads while the first
// one's window is in front (and its root stands first in the tree): the
// upload selects the second project's own root, its rebuilt root stays with
// its own window, and that window shows its summary again.
TEST_F(TransferCommands, UploadStaysWithTheProjectsOwnRootAndWindow) {
  shell.childFrame = 11;
  auto first = KestoProject();
  shell.childFrame = 12;
  auto second = DocOn(device);
  device.extension[2].name = "Second";
  second->Parts().areas.KestoModuleTypes() = kTypes;
  const TreeItem secondRoot = second->RootNode();
  ASSERT_NE(secondRoot, first->RootNode());
  shell.childFrame = 11;
  shell.views.clear();
  dialogs.kestoModules.push_back(2);
  second->OnUpload();
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{18}));
  EXPECT_EQ(tree.selectedRoots, (std::vector<TreeItem>{secondRoot}));
  ASSERT_NE(tree.Find(second->RootNode()), nullptr);
  EXPECT_EQ(tree.Find(second->RootNode())->frame, 12u);
  EXPECT_EQ(shell.views, (std::vector<std::pair<FrameHandle, int>>{{12, 0}}));
  ASSERT_EQ(second->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(second->Parts().records.Modules().Name(0), "Second");
  // The first project is as it was.
  EXPECT_EQ(first->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(tree.Find(first->RootNode())->frame, 11u);
}

TEST_F(TransferCommands, UploadThatDoesNotStartKeepsTheProject) {
  struct Case {
    const char* name;
    Notifier::Answer answer;
    int position;
    bool linkFails;
  };
  const Case cases[] = {{"question cancelled", Notifier::Answer::kCancel, 2, false},
                        {"choice cancelled", Notifier::Answer::kOk, 0, false},
                        {"link fails", Notifier::Answer::kOk, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = KestoProject();
    ports.failSerial = c.linkFails;
    notifier.answers.push_back(c.answer);
    dialogs.kestoModules.push_back(c.position);
    doc->OnUpload();
    EXPECT_EQ(doc->Parts().records.Modules().Count(), 2);
    EXPECT_EQ(doc->Parts().records.Sequences().Count(), 2);
    dialogs.kestoModules.clear();
  }
}

TEST_F(TransferCommands, FirstFailedUploadEndsWithItsMessage) {
  struct Case {
    const char* routine;
    int message;
  };
  for (const Case& c : {Case{"UploadGroupListsByPlc", 65}, Case{"UploadSequencesByPlc", 32},
                        Case{"UploadModuleParamsByPlc", 32}}) {
    SCOPED_TRACE(c.routine);
    device = DeviceTransfers();
    notifier.log.clear();
    auto doc = Doc(kKesto);
    device.extension[1].params.SetWord(kCom1Protocol, 1);
    device.extension[1].params.SetWord(kCom2Protocol, 1);
    device.results[c.routine] = -1;
    dialogs.kestoModules.push_back(1);
    shell.log.clear();
    doc->OnUpload();
    EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{c.message}));
    // The closing steps do not run: the view stays.
    EXPECT_TRUE(shell.log.empty());
    EXPECT_EQ(ports.open, 0);
  }
}

// A firmware read that fails has closed the link: the upload stops there,
// and the module read before it does not go into the project.
TEST_F(TransferCommands, FailedFirmwareReadEndsTheUploadWithoutStoringIt) {
  auto doc = Doc(kKesto);
  device.extension[1].params.SetWord(kCom1Protocol, 1);
  device.results["ReadFirmwareVersionByPlc"] = -1;
  dialogs.kestoModules.push_back(1);
  doc->OnUpload();
  EXPECT_EQ(doc->Parts().records.Modules().Count(), 0);
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 0);  // nothing more was read over the closed link
  EXPECT_EQ(ports.open, 0);
  for (const std::string& call : device.log) EXPECT_EQ(call.rfind("UploadGroupListsByPlc", 0), std::string::npos);
}

// An uploaded MODBUS port leaves the sequence bound there unbound; an
// uploaded UD Link port does the same to the Modbus-advanced set.
TEST_F(TransferCommands, OrunelUploadUnbindsTheOtherKindOfEachPort) {
  shell.talvexPort = 47000;
  auto doc = Doc(kOrunel);
  doc->Parts().edits.AddSequence();
  *doc->Parts().records.Sequences().Get(0) = {};
  doc->Parts().records.Sequences().Get(0)->Rack = 1;
  doc->Parts().records.Sequences().Get(0)->Slot = 4;
  doc->Parts().records.Sequences().Get(0)->Port = 1;
  FakeModule& m = device.racked[{1, 4}];
  m.params.SetWord(kCom1Protocol, 0);
  m.params.SetWord(kCom2Protocol, 5);
  m.firmware = 0x0304;
  notifier.answers.push_back(Notifier::Answer::kOk);
  dialogs.rackSlots.push_back({1, 4});
  doc->OnUpload();
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->FwVersion, 0x0304u);
  EXPECT_EQ(doc->Parts().records.Sequences().Get(0)->Rack, 0);
  EXPECT_EQ(doc->Parts().records.Sequences().Get(0)->Port, 0);
  EXPECT_EQ(doc->Parts().records.ModbusAdvances().FindByPosition(1, 4, 1, 0), 0);
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{18}));
}

// While the "finished" box of a successful upload is up, the project's
// window already shows its summary again (of the records just read) and
// the project is marked modified: the closing steps run before the box.
TEST_F(TransferCommands, UploadShowsTheNewSummaryBeforeItsFinishedBox) {
  shell.talvexPort = 47000;
  struct Case {
    const char* name;
    int family;
  };
  for (const Case& c : {Case{"Kesto", kKesto}, Case{"Orunel", kOrunel}, Case{"Ilkara", kIlkara}}) {
    SCOPED_TRACE(c.name);
    device = DeviceTransfers();
    shell.views.clear();
    auto doc = Doc(c.family);
    if (c.family == kKesto) {
      device.extension[2].params.SetWord(kCom1Protocol, 5);
      device.extension[2].params.SetWord(kCom2Protocol, 5);
      dialogs.kestoModules.push_back(2);
    } else {
      FakeModule& m = device.racked[{1, 3}];
      m.params.SetWord(kCom1Protocol, 5);
      m.params.SetWord(kCom2Protocol, 5);
      // An Ilkara upload reads into the module the project already has there.
      if (c.family == kIlkara) AddModule(*doc, 1, 3, 5, 5);
      dialogs.rackSlots.push_back({1, 3});
    }
    doc->SetModifiedFlag(false);
    std::vector<std::pair<FrameHandle, int>> viewsAtBox;
    int modulesAtBox = -1;
    bool modifiedAtBox = false;
    notifier.onMessage = [&](int id) {
      if (id != 18) return;
      viewsAtBox = shell.views;
      modulesAtBox = doc->Parts().records.Modules().Count();
      modifiedAtBox = doc->IsModified();
    };
    notifier.log.clear();
    notifier.answers.push_back(Notifier::Answer::kOk);
    doc->OnUpload();
    notifier.onMessage = nullptr;
    EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{18}));
    ASSERT_EQ(viewsAtBox.size(), 1u);
    EXPECT_EQ(viewsAtBox[0].second, 0);  // the project node's view: the summary
    EXPECT_EQ(modulesAtBox, 1);
    EXPECT_TRUE(modifiedAtBox);
    EXPECT_EQ(shell.views.size(), 1u);  // and not switched again after it
    EXPECT_EQ(ports.open, 0);
  }
}

}  // namespace
}  // namespace blxtest
