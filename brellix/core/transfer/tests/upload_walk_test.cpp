// The upload of one module on a project's parts: the choice and the link
// before anything is read, the routines of each port in their order, what
// the upload changes in the records, and how each way out ends the upload.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "brellix/core/transfer/tests/support/route_project.h"
#include "brellix/core/transfer/walks/upload_walk.h"

namespace blxtest {
namespace {

using Lines = std::vector<std::string>;
using blx::UploadEnd;

// The messages of an upload: those said on the way, then the one it ended with.
std::vector<int> Said(RouteProject& p, const blx::UploadWalk& walk) {
  // Keeps the order the user would see them in: the notifier's messages come first, and the walk's
  // failure message is put last. A FailureMessage of 0 means there is none, so a silent stop adds
  // nothing to the list.
  std::vector<int> ids = p.notifier.MessageIds();
  if (walk.FailureMessage() != 0) ids.push_back(walk.FailureMessage());
  return ids;
}

// Each case stops StartKesto one step later than the one before. Sleeps, messages and transfer
// calls together show how far it got: Cancel returns before the pause, 9 pauses and gives message
// 29 without opening a link, and 3 gets as far as OpenLink.
TEST(UploadWalk, KestoStartsWithAChosenExtensionAndAnOpenLink) {
  struct Case {
    const char* name;
    // The answers the dialog hands out. The empty list is the Cancel case, which the walk must
    // take as position 0.
    std::deque<int> answers;
    bool linkOpens;
    int position, link;
    std::vector<int> sleeps, messages;
    Lines calls;
  } cases[] = {
      {"cancelled", {}, true, 0, -1, {}, {}, {}},
      {"outside 1-8", {9}, true, 0, -1, {1}, {29}, {}},
      {"link fails", {3}, false, 3, -1, {1}, {}, {"open failed"}},
      {"opened", {3}, true, 3, 1, {1}, {}, {"open 1"}},
  };
  for (const Case& c : cases) {
    RouteProject p(blx::kKesto);
    p.dialogs.kestoModules = c.answers;
    p.side.linkOpens = c.linkOpens;
    const auto start = blx::UploadWalk(p, p.transfers.routes).StartKesto();
    EXPECT_EQ(start.link, c.link) << c.name;
    // With link -1 the upload is over and callers have no use for the position, so it is compared
    // only when the link opened.
    if (c.link != -1) {
      EXPECT_EQ(start.position, c.position) << c.name;
    }
    EXPECT_EQ(p.clock.sleeps, c.sleeps) << c.name;
    EXPECT_EQ(p.notifier.MessageIds(), c.messages) << c.name;
    EXPECT_EQ(p.transfers.log, c.calls) << c.name;
    // Holds for every case, the cancelled one included: the user is asked exactly once and is not
    // asked again after a bad choice or a failed link.
    EXPECT_EQ(p.dialogs.log, Lines{"dialog 128"}) << c.name;
  }
}

// Extension 3 on station 5: a BLX90 with MODBUS on COM1 and UD Link on COM2.
struct KestoUpload : RouteProject {
  // The last two AddModule arguments are the port protocols, 0 for MODBUS and 1 for UD Link. They
  // decide which routines the walk runs for each port.
  KestoUpload() : RouteProject(blx::kKesto) {
    records.comm[blx::kSlaveID] = 5;
    AddModule(0, 3, 0, 1);
    // The type words are indexed from 0, so extension 3 is element 2. The walk takes the module's
    // Model from this word.
    device.KestoModuleTypes()[2] = 0x4042;
    // The routine answers in network order and the walk converts with ntohs, so the stub value is
    // swapped here to arrive in the record as 0x0106.
    transfers.results["ReadFirmwareVersionByPlc"] = htons(0x0106);
  }
};

// The expected log is the whole contract: extension 3 gives 3 + 99 = 102 in each call, port 1 gets
// only the MODBUS settings, port 2 only the sequences, and the group lists come once before them.
// There is no "open" entry because the caller passes in a link that is already open.
TEST(UploadWalk, KestoModuleReadsItsPortsAndItsFirmware) {
  KestoUpload p;
  EXPECT_EQ(blx::UploadWalk(p, p.transfers.routes).UploadKestoModule(3, 1), UploadEnd::kFinished);
  EXPECT_EQ(p.transfers.log,
            (Lines{"WriteControlRegisterByPlc 1 5 102", "UploadModuleParamsByPlc 1 5 102",
                   "ReadFirmwareVersionByPlc 1 5 102", "UploadModAdvByPlc 1 5 102 1", "UploadGroupListsByPlc 1 5 102",
                   "UploadSequencesByPlc 1 5 102 2", "close 1"}));
  EXPECT_EQ(p.records.Modules().Get(0)->FwVersion, 0x0106u);
  EXPECT_EQ(p.records.Modules().Get(0)->Model, 1);  // the BLX90's model
  EXPECT_TRUE(p.notifier.MessageIds().empty());
}

// Makes one routine fail per case and checks the end, the message and the link. The group lists
// have a message of their own, 65, where the other transfers give 32.
TEST(UploadWalk, KestoModuleEndsAtTheFirstFailureWithItsMessage) {
  struct Case {
    const char* routine;
    // Wide enough for both failure values: -1 from the transfers and the unsigned 0xFFFF from the
    // firmware read.
    long long result;
    std::vector<int> messages;
    bool closed;
  } cases[] = {
      {"UploadModuleParamsByPlc", -1, {32}, true},
      {"UploadModAdvByPlc", -1, {32}, true},
      {"UploadGroupListsByPlc", -1, {65}, true},
      {"UploadSequencesByPlc", -1, {32}, true},
      // The failed read closed the link and said so: the module keeps its firmware.
      {"ReadFirmwareVersionByPlc", 0xFFFF, {}, false},
  };
  for (const Case& c : cases) {
    KestoUpload p;
    // Replaces the good firmware answer set by the constructor when the case is about the firmware
    // read. The other routines keep succeeding, so the walk surely reaches the one under test.
    p.transfers.results[c.routine] = c.result;
    blx::UploadWalk walk(p, p.transfers.routes);
    EXPECT_EQ(walk.UploadKestoModule(3, 1), UploadEnd::kStopped) << c.routine;
    EXPECT_EQ(Said(p, walk), c.messages) << c.routine;
    EXPECT_EQ(p.transfers.log.back(), c.closed ? "close 1" : "ReadFirmwareVersionByPlc 1 5 102") << c.routine;
    // The last log entry alone would not show a link closed twice, so the closes are counted.
    // After a failed firmware read the count is 0, since the walk must not close that link again.
    EXPECT_EQ(std::count(p.transfers.log.begin(), p.transfers.log.end(), "close 1"), c.closed ? 1 : 0);
  }
  KestoUpload p;
  p.transfers.results["ReadFirmwareVersionByPlc"] = 0xFFFF;
  blx::UploadWalk(p, p.transfers.routes).UploadKestoModule(3, 1);
  // The 0xFFFF answer marks a failure and must not be stored as a version. The record still holds
  // the 0x100 it had before the walk.
  EXPECT_EQ(p.records.Modules().Get(0)->FwVersion, 0x100u);
}

// The parameters are transferred first and the module record is looked up afterwards. Extension 4
// has no record, so the walk closes the link without reading firmware or ports, and still counts
// as finished. Link 2 shows that the link passed in is the one used and closed.
TEST(UploadWalk, KestoParametersWithoutAModuleRecordFinish) {
  KestoUpload p;
  EXPECT_EQ(blx::UploadWalk(p, p.transfers.routes).UploadKestoModule(4, 2), UploadEnd::kFinished);
  EXPECT_EQ(p.transfers.log,
            (Lines{"WriteControlRegisterByPlc 2 5 103", "UploadModuleParamsByPlc 2 5 103", "close 2"}));
}

// Orunel rack 1 slot 2: MODBUS on COM1, UD Link on COM2. The port's record
// of the other kind no longer belongs to the module; the others stay.
TEST(UploadWalk, OrunelUnbindsTheOtherKindOfEachUploadedPort) {
  RouteProject p(blx::kOrunel);
  p.records.comm[blx::kSlaveID] = 5;
  p.AddModule(1, 2, 0, 1);
  // Gives both ports a sequence record and a MODBUS record at rack 1 slot 2, so each port starts
  // with one record that fits its protocol and one that does not.
  for (int port = 1; port <= 2; ++port) {
    ASSERT_TRUE(p.edits.AddSequence());
    ASSERT_TRUE(p.edits.AddModbusAdvance());
    blx::Device& seq = *p.records.Sequences().Get(port - 1);
    blx::ModAdv& set = *p.records.ModbusAdvances().Get(port - 1);
    seq.Rack = set.Rack = 1;
    seq.Slot = set.Slot = 2;
    seq.Port = set.Port = port;
  }
  p.dialogs.rackSlots = {{1, 2}};
  p.transfers.results["ReadFirmwareVersionByManager"] = htons(0x0104);
  EXPECT_EQ(blx::UploadWalk(p, p.transfers.routes).UploadOrunel(), UploadEnd::kFinished);
  EXPECT_EQ(p.transfers.log,
            (Lines{"open 1", "UploadModuleParamsByManager 1 5 1 2", "ReadFirmwareVersionByManager 1 5 1 2",
                   "UploadModAdvByManager 1 5 1 2 1", "UploadGroupListsByManager 1 5 1 2",
                   "UploadSequencesByManager 1 5 1 2 2", "close 1"}));
  EXPECT_EQ(p.clock.sleeps, std::vector<int>{1});
  EXPECT_EQ(p.records.Modules().Get(0)->FwVersion, 0x0104u);
  const blx::Device& seq1 = *p.records.Sequences().Get(0);
  const blx::Device& seq2 = *p.records.Sequences().Get(1);
  const blx::ModAdv& set1 = *p.records.ModbusAdvances().Get(0);
  const blx::ModAdv& set2 = *p.records.ModbusAdvances().Get(1);
  // Port 1 runs MODBUS, so its sequence record is cleared to 0, 0, 0 and its MODBUS record stays.
  // Port 2 is the mirror image.
  EXPECT_EQ((std::vector<int>{seq1.Rack, seq1.Slot, seq1.Port}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ((std::vector<int>{seq2.Rack, seq2.Slot, seq2.Port}), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ((std::vector<int>{set1.Rack, set1.Slot, set1.Port}), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ((std::vector<int>{set2.Rack, set2.Slot, set2.Port}), (std::vector<int>{0, 0, 0}));
}

TEST(UploadWalk, RackUploadsEndByTheirWayOut) {
  struct Case {
    const char* name;
    int family;
    // Runs after the dialog answer is set and before the walk is made, so a case can change the
    // link, the modules or a routine's result.
    std::function<void(RouteProject&)> setUp;
    UploadEnd end;
    std::vector<int> messages;
    Lines calls;
  };
  const Case cases[] = {
      {"Orunel cancelled", blx::kOrunel, [](RouteProject&) {}, UploadEnd::kEnded, {}, {}},
      {"Orunel link", blx::kOrunel, [](RouteProject& p) { p.side.linkOpens = false; }, UploadEnd::kEnded, {},
       {"open failed"}},
      {"Orunel parameters", blx::kOrunel,
       [](RouteProject& p) { p.transfers.results["UploadModuleParamsByManager"] = 0; }, UploadEnd::kStopped, {32},
       {"open 1", "UploadModuleParamsByManager 1 0 2 4", "close 1"}},
      {"Orunel no module record", blx::kOrunel, [](RouteProject& p) { p.AddModule(2, 5, 0, 0); },
       UploadEnd::kFinished, {}, {"open 1", "UploadModuleParamsByManager 1 0 2 4", "close 1"}},
      {"Ilkara no module record", blx::kIlkara, [](RouteProject& p) { p.AddModule(2, 5, 1, 1); },
       UploadEnd::kEnded, {}, {"open 1", "close 1"}},
      {"Ilkara group lists", blx::kIlkara,
       [](RouteProject& p) {
         p.AddModule(2, 4, 1, 1);
         // On the manager route an upload routine reports failure with 0, not with a negative
         // number as on the controller route.
         p.transfers.results["UploadGroupListsByManager"] = 0;
       },
       UploadEnd::kStopped, {32},
       {"open 1", "ReadFirmwareVersionLongByManager 1 0 2 4", "UploadGroupListsByManager 1 0 2 4", "close 1"}},
      {"Ilkara whole", blx::kIlkara, [](RouteProject& p) { p.AddModule(2, 4, 1, 0); }, UploadEnd::kFinished, {},
       {"open 1", "ReadFirmwareVersionLongByManager 1 0 2 4", "UploadGroupListsByManager 1 0 2 4", "close 1"}},
      {"Ilkara MODBUS only", blx::kIlkara, [](RouteProject& p) { p.AddModule(2, 4, 0, 0); }, UploadEnd::kFinished,
       {}, {"open 1", "ReadFirmwareVersionLongByManager 1 0 2 4", "close 1"}},
  };
  // The chosen position is rack 2 slot 4 on station 0, hence "1 0 2 4" after link 1. A module at
  // slot 5 therefore counts as no record: Orunel has read the parameters by then and finishes,
  // while Ilkara looks first and ends with nothing read.
  for (const Case& c : cases) {
    RouteProject p(c.family);
    if (std::string(c.name).find("cancelled") == std::string::npos) p.dialogs.rackSlots = {{2, 4}};
    c.setUp(p);
    blx::UploadWalk walk(p, p.transfers.routes);
    EXPECT_EQ(c.family == blx::kOrunel ? walk.UploadOrunel() : walk.UploadIlkara(), c.end) << c.name;
    EXPECT_EQ(Said(p, walk), c.messages) << c.name;
    EXPECT_EQ(p.transfers.log, c.calls) << c.name;
    EXPECT_EQ(p.dialogs.log, Lines{c.family == blx::kOrunel ? "dialog 130" : "dialog 132"}) << c.name;
  }
}

// The Ilkara firmware is the long word, read in network order.
TEST(UploadWalk, IlkaraStoresTheLongFirmwareWord) {
  RouteProject p(blx::kIlkara);
  p.AddModule(1, 1, 0, 0);
  p.dialogs.rackSlots = {{1, 1}};
  // The value needs more than 16 bits, so a conversion with ntohs would lose the upper 0x0001 and
  // fail the check below.
  p.transfers.results["ReadFirmwareVersionLongByManager"] = htonl(0x00010402);
  EXPECT_EQ(blx::UploadWalk(p, p.transfers.routes).UploadIlkara(), UploadEnd::kFinished);
  EXPECT_EQ(p.records.Modules().Get(0)->FwVersion, 0x00010402u);
}

}  // namespace
}  // namespace blxtest
