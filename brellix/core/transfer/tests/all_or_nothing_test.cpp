// A transfer that replaces the project's records is all or nothing. The
// document runs its real routes against modules that keep what a download
// wrote: an upload (both routes, every family) or a wizard download whose
// module stops answering at the first request, half-way or at the last one
// leaves the project as it was (its saved bytes, its tree, its modified flag
// and its window); the same transfer answered to the end replaces them, and
// its "done" box comes over the tree already made anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/fake_kesto_module.h"

namespace blxtest {
namespace {

using namespace blx;
using Bytes = std::vector<std::uint8_t>;

// Documents of one family on recording services, whose transfers are the real
// routes: the controller route over a Kesto module, the manager route over a
// module behind the manager. Links open through the Kesto module's ports.
class Bench {
 public:
  explicit Bench(int family) {
    char pattern[] = "/tmp/blxwholeXXXXXX";
    m_dir = ::mkdtemp(pattern);
    shell.configFolder = m_dir + "/Config";
    shell.programFolder = m_dir;
    shell.talvexPort = 47000;
    std::filesystem::create_directories(shell.configFolder);
    std::ofstream(shell.configFolder + "/Brellix.ini") << "[CommConf]\nPLCSeries=" << family << "\n";
    kesto.tamper = [this](const FakeKestoModule::Call&, FakeKestoModule::Reply& reply) {
      if (m_kestoSilentFrom > 0 && static_cast<int>(kesto.requests.size()) >= m_kestoSilentFrom) reply.silent = true;
    };
  }
  ~Bench() { std::filesystem::remove_all(m_dir); }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  std::unique_ptr<CBrellixDoc> NewDoc() {
    DocServices s;
    s.notifier = &notifier;
    s.tree = &tree;
    s.shell = &shell;
    s.clock = &clock;
    s.routes = &routes;
    s.dialogs = &dialogs;
    s.ports = &kesto;
    auto doc = std::make_unique<CBrellixDoc>(s);
    EXPECT_TRUE(doc->OnNewDocument());
    m_plc = std::make_unique<ControllerRoute>(doc->TransferSide(), kesto);
    m_manager = std::make_unique<ManagerRoute>(doc->TransferSide(), manager);
    routes.AttachPlc(m_plc.get());
    routes.AttachManager(m_manager.get());
    return doc;
  }
  // Requests either module has had.
  int Requests() const { return static_cast<int>(kesto.requests.size() + manager.sent.size()); }
  // From the nth request on from now (1: the next one) no module answers.
  void SilentFrom(int n) {
    m_kestoSilentFrom = static_cast<int>(kesto.requests.size()) + n;
    manager.silentFrom = static_cast<int>(manager.sent.size()) + n;
  }
  void Answering() {
    m_kestoSilentFrom = 0;
    manager.silentFrom = 0;
  }

  RecordingNotifier notifier;
  RecordingTree tree;
  RecordingShell shell;
  RecordingClock clock;
  RecordingDialogs dialogs;
  TransferRoutes routes;
  FakeKestoModule kesto;
  FakeManagerLink manager;

 private:
  std::string m_dir;
  std::unique_ptr<ControllerRoute> m_plc;
  std::unique_ptr<ManagerRoute> m_manager;
  int m_kestoSilentFrom = 0;
};

// A module record at (rack, slot) with its ports' protocols, and the
// records its ports use: a group list and its groups for UD Link, a
// sequence per UD Link port, an item set with a row per MODBUS port.
void AddModuleWithRecords(CBrellixDoc& doc, int rack, int slot, int p1, int p2, const std::string& name) {
  ProjectParts& p = doc.Parts();
  ASSERT_TRUE(p.edits.AddModule());
  const int m = p.records.Modules().Count() - 1;
  BLXCOM& module = *p.records.Modules().Get(m);
  module.Rack = rack;
  module.Slot = slot;
  module.params.SetWord(kCom1Protocol, static_cast<std::uint16_t>(p1));
  module.params.SetWord(kCom2Protocol, static_cast<std::uint16_t>(p2));
  ASSERT_TRUE(p.records.Modules().Rename(m, name));
  if (p1 == 1 || p2 == 1) {
    ASSERT_TRUE(p.edits.AddGroupList());
    const int gl = p.records.GroupLists().Count() - 1;
    p.records.GroupLists().Get(gl)->Rack = rack;
    p.records.GroupLists().Get(gl)->Slot = slot;
    ASSERT_TRUE(p.records.GroupLists().Rename(gl, name + "List"));
    for (int g = 0; g < 12; ++g) {
      ASSERT_TRUE(p.edits.AddGroup(gl));
      ASSERT_TRUE(p.edits.AddCommand(gl, g));
    }
  }
  for (int port = 1; port <= 2; ++port) {
    const int protocol = port == 1 ? p1 : p2;
    if (protocol == 1 && doc.Family() != kIlkara) {
      ASSERT_TRUE(p.edits.AddSequence());
      Device& d = *p.records.Sequences().Get(p.records.Sequences().Count() - 1);
      d.Rack = rack;
      d.Slot = slot;
      d.Port = port;
    }
    if (protocol == 0) {
      ASSERT_TRUE(p.edits.AddModbusAdvance());
      const int set = p.records.ModbusAdvances().Count() - 1;
      ModAdv& items = *p.records.ModbusAdvances().Get(set);
      items.Rack = rack;
      items.Slot = slot;
      items.Port = port;
      ASSERT_TRUE(p.edits.AddModbusAdvanceItem(set, 1));
    }
  }
}

// What the user sees of a project and what a save writes.
struct Seen {
  Bytes saved;
  std::string tree;
  bool modified;
  std::size_t views;
  bool operator==(const Seen&) const = default;
};
Seen SeenOf(CBrellixDoc& doc, Bench& bench) {
  return {doc.SaveToBytes(), bench.tree.Dump(), doc.IsModified(), bench.shell.views.size()};
}

// One path that replaces records: how its module is filled, the project it
// starts from, how it is started, the box a failure ends with, and the box
// of a success.
struct Path {
  const char* name;
  int family;
  std::function<void(Bench&)> fillModule;
  std::function<void(CBrellixDoc&)> project;
  std::function<void(Bench&, CBrellixDoc&)> run;
  int failureMessage;
  int doneMessage;
  bool replacesKept;  // the "Kept" module gives way to the one transferred
};

constexpr std::array<std::uint16_t, 8> kTypes{0, 0x4042, 0, 0, 0, 0, 0, 0};

// A module at extension 2 (Kesto) or rack 1 slot 3 (Orunel, Ilkara) gets
// a source project's module by a download of it.
void DownloadSource(Bench& b, int p1, int p2) {
  auto source = b.NewDoc();
  const int family = source->Family();
  AddModuleWithRecords(*source, family == kKesto ? 0 : 1, family == kKesto ? 2 : 3, p1, p2, "Source");
  if (family == kKesto) {
    b.dialogs.kestoSelections.push_back({{0, 1, 0, 0, 0, 0, 0, 0}, kTypes});
  } else {
    std::array<int, 32> flags{};
    flags[2] = 1;
    b.dialogs.rackSlotSelections.push_back({1, flags});
  }
  source->OnDownload();
  const auto& lines = b.dialogs.downloadLines;
  ASSERT_GE(lines.size(), 3u);
  // Nothing failed: no "failed" line of the download report (UI texts 167-171).
  for (const std::string& line : lines) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
  b.dialogs.downloadLines.clear();
  b.notifier.log.clear();
}

void UploadAnswering(Bench& b, CBrellixDoc& doc, bool kesto, int slot) {
  b.notifier.answers.push_back(Notifier::Answer::kOk);
  if (kesto) {
    doc.Parts().areas.KestoModuleTypes() = kTypes;
    b.dialogs.kestoModules.push_back(2);
  } else {
    b.dialogs.rackSlots.push_back({1, slot});
  }
  doc.OnUpload();
}

std::vector<Path> Paths() {
  return {
      {"Kesto upload (controller route)", kKesto, [](Bench& b) { DownloadSource(b, 1, 0); },
       [](CBrellixDoc& doc) {
         AddModuleWithRecords(doc, 0, 5, 1, 1, "Kept");
         AddModuleWithRecords(doc, 0, 6, 0, 0, "Other");
       },
       [](Bench& b, CBrellixDoc& doc) { UploadAnswering(b, doc, true, 0); }, 32, 18, true},
      {"Orunel upload (manager route)", kOrunel, [](Bench& b) { DownloadSource(b, 0, 1); },
       [](CBrellixDoc& doc) {
         AddModuleWithRecords(doc, 1, 3, 1, 0, "Kept");
         AddModuleWithRecords(doc, 1, 5, 0, 1, "Other");
       },
       [](Bench& b, CBrellixDoc& doc) { UploadAnswering(b, doc, false, 3); }, 32, 18, false},
      {"Ilkara upload (manager route)", kIlkara, [](Bench& b) { DownloadSource(b, 1, 1); },
       [](CBrellixDoc& doc) {
         AddModuleWithRecords(doc, 1, 3, 1, 1, "Kept");
         doc.Parts().records.Modules().Get(0)->FwVersion = 0x0100;
       },
       [](Bench& b, CBrellixDoc& doc) { UploadAnswering(b, doc, false, 3); }, 32, 18, false},
      {"Kesto wizard download (controller route)", kKesto, [](Bench&) {},
       [](CBrellixDoc& doc) { AddModuleWithRecords(doc, 0, 2, 0, 1, "Kept"); },
       [](Bench& b, CBrellixDoc& doc) {
         RecordingDialogs::FastModAdvAnswer a;
         a.result = kWizardDownload;
         a.data.positionIndex = 1;  // extension 2
         a.edit = [&doc](const FastModAdvData& preset) { doc.Parts().edits.AddModbusAdvanceItem(preset.itemSet, 1); };
         b.dialogs.fastModAdvAnswers.push_back(a);
         doc.OnModbusAdvanceWizard();
       },
       31, 17, true},
      {"Orunel wizard download (manager route)", kOrunel, [](Bench&) {},
       [](CBrellixDoc& doc) { AddModuleWithRecords(doc, 1, 3, 0, 1, "Kept"); },
       [](Bench& b, CBrellixDoc& doc) {
         RecordingDialogs::FastModAdvAnswer a;
         a.result = kWizardDownload;
         a.data.rackNumber = 1;
         a.data.slotNumber = 2;  // slot 3
         a.edit = [&doc](const FastModAdvData& preset) { doc.Parts().edits.AddModbusAdvanceItem(preset.itemSet, 1); };
         b.dialogs.fastModAdvAnswers.push_back(a);
         doc.OnModbusAdvanceWizard();
       },
       31, 17, true},
  };
}

TEST(AllOrNothing, AFailedTransferLeavesTheProjectAsItWasWhereverTheModuleStops) {
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    Bench bench(path.family);
    path.fillModule(bench);

    // Answered to the end: the records are replaced, and the "done" box
    // comes over the tree made anew (no "Kept" module left in it).
    auto doc = bench.NewDoc();
    path.project(*doc);
    doc->SetModifiedFlag(false);
    const Seen before = SeenOf(*doc, bench);
    std::string treeAtBox;
    bench.notifier.onMessage = [&](int id) {
      if (id == path.doneMessage) treeAtBox = bench.tree.Dump();
    };
    bench.notifier.log.clear();
    const int first = bench.Requests();
    path.run(bench, *doc);
    const int requests = bench.Requests() - first;
    ASSERT_GE(requests, 2);
    EXPECT_EQ(bench.notifier.MessageIds(), std::vector<int>{path.doneMessage});
    EXPECT_NE(doc->SaveToBytes(), before.saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(treeAtBox, bench.tree.Dump());
    if (path.replacesKept) {

    // Stopping at the first request, half-way, at the last one: as it was.
      EXPECT_EQ(treeAtBox.find(" Kept\n"), std::string::npos) << treeAtBox;
    }
    for (const int stop : {1, (requests + 1) / 2, requests}) {
      SCOPED_TRACE("module silent from request " + std::to_string(stop) + " of " + std::to_string(requests));
      auto failing = bench.NewDoc();
      path.project(*failing);
      failing->SetModifiedFlag(false);
      bench.shell.views.clear();
      const Seen was = SeenOf(*failing, bench);
      bench.notifier.log.clear();
      bench.notifier.onMessage = [&](int id) {
        if (id == path.failureMessage) {
          EXPECT_EQ(SeenOf(*failing, bench), was) << "while the box is up";
        }
      };
      bench.SilentFrom(stop);
      path.run(bench, *failing);
      bench.Answering();
      EXPECT_EQ(SeenOf(*failing, bench), was);
      const std::vector<int> messages = bench.notifier.MessageIds();
      EXPECT_EQ(std::count(messages.begin(), messages.end(), path.doneMessage), 0);
      EXPECT_FALSE(messages.empty());
      bench.notifier.onMessage = nullptr;
    }
  }
}

}  // namespace
}  // namespace blxtest
