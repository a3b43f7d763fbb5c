/*
 * Checks how the manager route carries Modbus advance sets, module status and the wizard's result
 * between a project and a module, and how TransferRoutes passes calls on. A test builds a
 * ManagerProject, fills its records and calls a method on Route(), whose frames end in the fake
 * link. The link lists frames in sent and holds the module's words in memory, so a second project
 * can upload what the first one downloaded once that memory is copied. Failures come from
 * failFrame or silent, and comparing StoreProject bytes shows whether the records were left as
 * they were.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "brellix/core/transfer_routes.h"
#include "comm/tests/support/loopback_listener.h"
#include "brellix/core/transfer/tests/manager_project.h"

using namespace blxtest;

namespace {

// The new set is taken as the last in the list, hence Count() - 1 after the add. The reference
// goes into the project's own records, so tests can change tables after adding rows through edits.
blx::ModAdv& AddSet(RouteProject& p, int rack, int slot, int port, const std::string& name) {
  EXPECT_TRUE(p.edits.AddModbusAdvance());
  const int i = p.records.ModbusAdvances().Count() - 1;
  EXPECT_TRUE(p.records.ModbusAdvances().Rename(i, name));
  blx::ModAdv& m = *p.records.ModbusAdvances().Get(i);
  m.Rack = rack;
  m.Slot = slot;
  m.Port = port;
  return m;
}

// The payload starts at byte 15, after the header with station, rack and slot; a shorter frame
// would give an invalid range.
Bytes Data(const SentFrame& f) { return Bytes(f.bytes.begin() + 15, f.bytes.end()); }

TEST(ManagerModAdv, EmptySetSendsNameTableHeadersAndEmptyDescriptionsByPort) {
  struct Case {
    int port;
    std::uint32_t header;
    std::uint32_t tables[4];
    std::uint32_t descriptions[4];
  };
  // Addresses count 16-bit words. Table headers lie 0x1000 apart, and port 2 starts at 0x5000,
  // right after port 1's last table. Description areas are also 0x1000 words apart, which gives
  // each 8192 bytes.
  for (const Case& c : {Case{1, 0x11000, {0x1000, 0x2000, 0x3000, 0x4000}, {0x11800, 0x12800, 0x13800, 0x14800}},
                        Case{2, 0x15800, {0x5000, 0x6000, 0x7000, 0x8000}, {0x16000, 0x17000, 0x18000, 0x19000}}}) {
    ManagerProject d;
    AddSet(d, 1, 2, c.port, "Set A");
    ASSERT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, c.port, 0), 1);
    const auto f = d.TakeFrames();
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[0].Address(), c.header);
    EXPECT_EQ(Data(f[0]), Text("Set A", 32));
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(f[1 + t].Address(), c.tables[t]);
      // An empty table still sends its 38-byte header: three words, the row count first, then 16
      // words of enabled bits for 256 rows. Its descriptions shrink to a zero length word.
      EXPECT_EQ(Data(f[1 + t]), Bytes(38, 0));
      EXPECT_EQ(f[5 + t].Address(), c.descriptions[t]);
      EXPECT_EQ(Data(f[5 + t]), (Bytes{0, 0}));
    }
    EXPECT_EQ(d.progress.log[d.progress.log.size() - 2], "pos 21");
  }
}

TEST(ManagerModAdv, TableHeaderItemsAndCodesAsTheModuleHoldsThem) {
  ManagerProject d;
  blx::ModAdv& m = AddSet(d, 1, 2, 1, "Set A");
  blx::ModAdvTable& t = m.tables[1];
  for (int r = 0; r < 18; ++r) ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 1));
  // Rows added through edits start enabled, so the flags are cleared before rows 0, 1 and 17 are
  // chosen.
  t.Enabled.fill(0);
  t.Enabled[0] = t.Enabled[1] = t.Enabled[17] = 1;
  t.StateRegister = 0x1234;
  t.spareWord = 0x0007;
  t.rows[0] = {1, 2, 3, 4, 0x0506, 0x0708, 0};
  t.SlaveKind[0] = 2;
  t.SlaveKind[1] = 3;
  t.SlaveSubKind[0] = 5;
  t.SlaveSubKind[1] = 6;
  ASSERT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), 1);
  // Row count 18, StateRegister and spareWord come first, high byte first. The enabled flags
  // follow as bits, 16 rows to a word with the lowest row in the lowest bit: rows 0 and 1 give
  // 0x0003, and row 17 is bit 1 of the second word, 0x0002.
  Bytes header = {0, 18, 0x12, 0x34, 0, 7, 0, 3, 0, 2};
  header.resize(38, 0);
  EXPECT_EQ(d.link.Bytes(4, 0x2000, 38), header);
  // The header takes 19 words (0x13), so the rows begin at 0x2013. A row is 10 bytes: four single
  // bytes, then three words, high byte first.
  EXPECT_EQ(d.link.Bytes(4, 0x2013, 10), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
  // Space is kept for 256 rows whatever the count is: 256 × 5 words is 0x500, so the kinds begin
  // at 0x2513. At one byte each they take 0x80 words, which puts the sub-kinds at 0x2593.
  EXPECT_EQ(d.link.Bytes(4, 0x2513, 2), (Bytes{2, 3}));
  EXPECT_EQ(d.link.Bytes(4, 0x2593, 2), (Bytes{5, 6}));
}

TEST(ManagerModAdv, TableOf255RowsGoesInThreeChunks) {
  ManagerProject d;
  AddSet(d, 1, 2, 1, "Big");
  for (int r = 0; r < 255; ++r) ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 3));
  ASSERT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), 1);
  std::vector<std::pair<std::uint32_t, int>> seen;
  for (const auto& f : d.TakeFrames())
    if (f.Address() >= 0x4013 && f.Address() < 0x5000) seen.push_back({f.Address(), f.Words()});
  // 255 rows of 5 words are 1275 words, sent as 490 + 490 + 295. 490 words are 98 whole rows, so
  // no row is split between frames. The 255 kind bytes round up to 128 words, and so do the
  // sub-kinds.
  const std::vector<std::pair<std::uint32_t, int>> expected = {
      {0x4013, 490}, {0x4013 + 490, 490}, {0x4013 + 980, 295}, {0x4513, 128}, {0x4593, 128}};
  EXPECT_EQ(seen, expected);
}

TEST(ManagerModAdv, DescriptionsBeyondTheAreaAreNotSent) {
  ManagerProject d;
  AddSet(d, 1, 2, 1, "Long");
  // A description takes a length byte and 32 characters here, so 256 of them need 8448 bytes, more
  // than the 8192 of one area.
  for (int r = 0; r < 256; ++r) {
    ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 0));
    ASSERT_TRUE(d.records.SetModbusAdvanceItemDesc(0, 0, r, std::string(32, 'd')));
  }
  // The size is checked before the frame goes out: the code is that of the description step, yet
  // nothing reaches 0x11800.
  EXPECT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), -5);
  for (const auto& f : d.link.sent) EXPECT_NE(f.Address(), 0x11800u);
}

TEST(ManagerModAdv, FailingStepsGiveTheirCodes) {
  // Frames of a set with one row in table 0: name, 4 headers, its items,
  // data types and device types (empty tables send none), 4 descriptions.
  const std::vector<std::pair<int, int>> cases = {{1, -1}, {3, -2}, {6, -3}, {7, -4}, {8, -4}, {9, -5}, {12, -5}};
  // The code tells the step, not the frame: -1 name, -2 table headers, -3 rows, -4 either type
  // array, -5 descriptions. Frames 3, 8 and 12 are later frames of their step and give the same
  // code as its first.
  for (auto [frame, code] : cases) {
    ManagerProject d;
    AddSet(d, 1, 2, 1, "S");
    ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 0));
    d.link.failFrame = frame;
    EXPECT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), code) << frame;
    EXPECT_EQ(d.progress.log.back(), "close");
  }
}

TEST(ManagerModAdv, DownloadThenUploadKeepsTheSet) {
  ManagerProject d;
  d.AddModuleAt(1, 2);
  blx::ModAdv& m = AddSet(d, 1, 2, 2, "Pumps");
  for (int r = 0; r < 20; ++r) ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 1));
  for (int r = 0; r < 20; ++r) {
    m.tables[1].rows[static_cast<std::size_t>(r)].masterAddress = static_cast<std::uint16_t>(100 + r);
    m.tables[1].SlaveKind[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(r % 4);
    ASSERT_TRUE(d.records.SetModbusAdvanceItemDesc(0, 1, r, "Row " + std::to_string(r)));
  }
  m.tables[1].Enabled[3] = 0;
  ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 2));
  const Bytes before = blx::StoreProject(d.records);
  ASSERT_EQ(d.Route().DownloadModAdvByManager(7, 0, 1, 2, 2, 0), 1);
  // The set already at this position is refilled in place, so the stored project must match byte
  // for byte, with no second set added.
  ASSERT_TRUE(d.Route().UploadModAdvByManager(7, 0, 1, 2, 2));
  EXPECT_EQ(blx::StoreProject(d.records), before);

  // A project without a set at the position gets a new one, with name, port, rows, flags and
  // descriptions taken from the module's memory.
  ManagerProject other;
  other.link.memory = d.link.memory;
  ASSERT_TRUE(other.Route().UploadModAdvByManager(7, 0, 1, 2, 2));
  ASSERT_EQ(other.records.ModbusAdvances().Count(), 1);
  EXPECT_EQ(other.records.ModbusAdvances().Name(0), "Pumps");
  const blx::ModAdv& back = *other.records.ModbusAdvances().Get(0);
  EXPECT_EQ(back.Port, 2);
  EXPECT_EQ(back.tables[1].ItemCount, 20);
  EXPECT_EQ(back.tables[1].rows[19].masterAddress, 119);
  EXPECT_EQ(back.tables[1].Enabled[3], 0);
  EXPECT_EQ(back.tables[1].Enabled[4], 1);
  EXPECT_EQ(other.records.GetModbusAdvanceItemDesc(0, 1, 7), "Row 7");
  EXPECT_EQ(back.tables[2].ItemCount, 1);
}

TEST(ManagerModAdv, UploadRefusals) {
  struct Case {
    const char* name;
    std::uint32_t address;
    Bytes word;
    bool full;
  };
  // 0x0101 is 257 rows, one more than a table holds. 0x1FFF is 8191 bytes of descriptions, which
  // with the two-byte length word makes 8193, one over the area. Each word overwrites the good
  // value that the source's download left.
  const std::vector<Case> cases = {
      {"row count above 256", 0x3000, {0x01, 0x01}, false},
      {"description image beyond 8192 bytes", 0x12800, {0x1F, 0xFF}, false},
      {"no room for a new set", 0, {}, true},
  };
  for (const Case& c : cases) {
    ManagerProject source;
    AddSet(source, 1, 2, 1, "S");
    ASSERT_EQ(source.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), 1);
    ManagerProject d;
    d.link.memory = source.link.memory;
    if (!c.word.empty()) d.link.Put(4, c.address, c.word);
    if (c.full)
      for (int i = 0; i < d.edits.SequenceLimit(); ++i) AddSet(d, 2, i + 1, 1, "Set" + std::to_string(i));
    else
      AddSet(d, 1, 2, 1, "Mine");
    const std::size_t framesBefore = d.link.sent.size();
    EXPECT_FALSE(d.Route().UploadModAdvByManager(7, 0, 1, 2, 1)) << c.name;
    if (c.full) {
      EXPECT_EQ(d.link.sent.size(), framesBefore + 1) << c.name;  // the name alone
      // The last set is still the last one added above, so nothing was appended. Its number puts
      // the limit here at 136 sets.
      EXPECT_EQ(d.records.ModbusAdvances().Name(d.records.ModbusAdvances().Count() - 1), "Set135");
      EXPECT_TRUE(d.notifier.log.empty());
    } else {
      // Nothing read past the refused value.
      EXPECT_EQ(d.link.sent.back().Address(), c.address) << c.name;
    }
  }
}

// An upload that fails at any frame leaves the set at the position as it
// was (rows, descriptions, name) and adds none where there was none.
TEST(ManagerModAdv, FailedUploadKeepsTheProjectsSet) {
  ManagerProject source;
  AddSet(source, 1, 2, 1, "Module");
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(source.edits.AddModbusAdvanceItem(0, 0));
  ASSERT_EQ(source.Route().DownloadModAdvByManager(7, 0, 1, 2, 1, 0), 1);
  // Name, 4 headers, table 0's items, data and device types, 4 descriptions.
  for (int frame = 1; frame <= 12; ++frame) {
    for (bool present : {true, false}) {
      ManagerProject d;
      d.link.memory = source.link.memory;
      if (present) {
        // The old set differs from the module's in name, table, row count and description, so an
        // upload applied in part would show in the stored bytes.
        blx::ModAdv& mine = AddSet(d, 1, 2, 1, "Mine");
        for (int r = 0; r < 5; ++r) ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 1));
        mine.tables[1].rows[4].masterAddress = 4444;
        ASSERT_TRUE(d.records.SetModbusAdvanceItemDesc(0, 1, 4, "kept"));
      }
      const Bytes before = blx::StoreProject(d.records);
      d.link.failFrame = frame;
      EXPECT_FALSE(d.Route().UploadModAdvByManager(7, 0, 1, 2, 1)) << frame;
      EXPECT_EQ(blx::StoreProject(d.records), before) << frame << " " << present;
      EXPECT_EQ(d.records.ModbusAdvances().Count(), present ? 1 : 0) << frame;
      if (present) {
        EXPECT_EQ(d.records.GetModbusAdvanceItemDesc(0, 1, 4), "kept") << frame;
      }
    }
  }
  // The whole upload replaces the set.
  ManagerProject d;
  d.link.memory = source.link.memory;
  AddSet(d, 1, 2, 1, "Mine");
  for (int r = 0; r < 5; ++r) ASSERT_TRUE(d.edits.AddModbusAdvanceItem(0, 1));
  ASSERT_TRUE(d.Route().UploadModAdvByManager(7, 0, 1, 2, 1));
  EXPECT_EQ(d.records.ModbusAdvances().Get(0)->tables[0].ItemCount, 3);
  EXPECT_EQ(d.records.ModbusAdvances().Get(0)->tables[1].ItemCount, 0);
  // A set already in the project keeps its own name although the module holds "Module"; a newly
  // added set takes the module's.
  EXPECT_EQ(d.records.ModbusAdvances().Name(0), "Mine");
}

// --- Status reads

TEST(ManagerStatus, ShortAndLongReadsFillTheStatusArea) {
  ManagerProject d;
  Bytes words;
  for (int i = 0; i < 40; ++i) words.push_back(static_cast<std::uint8_t>(i + 1));
  d.link.Put(4, 0x106, Bytes(words.begin(), words.begin() + 18));
  d.link.Put(4, 0x506, words);
  // 0xEE marks an untouched byte: the test values run from 1 to 40, so a read cannot produce it.
  d.device.ModuleStatus().fill(0xEE);
  ASSERT_TRUE(d.Route().ReadModuleStatusByManager(7, 0, 1, 2));
  EXPECT_EQ(d.TakeFrames()[0].Words(), 9);
  const auto& area = d.device.ModuleStatus();
  EXPECT_EQ(Bytes(area.begin(), area.begin() + 18), Bytes(words.begin(), words.begin() + 18));
  EXPECT_EQ(area[18], 0xEE);  // beyond the short form
  ASSERT_TRUE(d.Route().ReadModuleStatusLongByManager(7, 0, 1, 2));
  EXPECT_EQ(d.TakeFrames()[0].Address(), 0x506u);
  EXPECT_EQ(Bytes(area.begin(), area.end()), words);

  // A long read without an answer zeroes the whole area, so old status cannot be taken for current
  // status.
  d.link.silent = true;
  EXPECT_FALSE(d.Route().ReadModuleStatusLongByManager(7, 0, 1, 2));
  EXPECT_EQ(Bytes(area.begin(), area.end()), Bytes(40, 0));
}

// --- The wizard

// A listening loopback socket standing in for the manager's port, so the
// project's link opening succeeds; the frames go to the fake link.
using ManagerPort = commtest::LoopbackListener;

// The port is given from 1 and turned into an index here, while slotNumber is passed on as the
// dialog holds it, from 0: slotNumber 2 ends as Slot 3 in the module record.
blx::RecordingDialogs::FastModAdvAnswer Answer(int result, int port, int rack, int slotNumber) {
  blx::RecordingDialogs::FastModAdvAnswer a;
  a.result = result;
  a.data.portIndex = port - 1;
  a.data.rackNumber = rack;
  a.data.slotNumber = slotNumber;
  a.data.slaveIdIndex = 4;
  a.data.baudIndex = 6;
  a.data.formatIndex = 10;
  a.data.physicalIndex = 1;
  a.data.transferModeIndex = 1;
  return a;
}

TEST(ManagerWizard, DownloadSetsThePortAndSendsTheSet) {
  ManagerProject d;
  ManagerPort manager;
  d.shell.talvexPort = manager.Port();
  d.AddModuleAt(1, 3);  // an older module at the chosen position
  auto answer = Answer(blx::kWizardDownload, 2, 1, 2);
  blx::RecordEdits* edits = &d.edits;
  // Stands for a row added on a wizard page: it goes into table 3 of the set that the preset
  // names.
  answer.edit = [edits](const blx::FastModAdvData& preset) { edits->AddModbusAdvanceItem(preset.itemSet, 3); };
  d.dialogs.fastModAdvAnswers.push_back(answer);
  // No selection and the project's view: the older module is gone.
  // The box that says it is done comes with the change, after it.
  EXPECT_EQ(d.Route().DownloadModAdvWizardByManager(),
            (blx::WindowChange{.clearSelection = true, .showView = 0, .message = 17}));

  ASSERT_EQ(d.dialogs.fastModAdvPresets.size(), 1u);
  // The wizard's records are added before the dialog opens: its module is index 1, behind the
  // older one at 0, and its set is the project's first.
  const blx::FastModAdvData& preset = d.dialogs.fastModAdvPresets[0];
  EXPECT_EQ(preset.module, 1);
  EXPECT_EQ(preset.itemSet, 0);
  EXPECT_EQ(preset.portIndex, 0);
  ASSERT_EQ(d.records.Modules().Count(), 1);  // the older one gave way
  const blx::BLXCOM& m = *d.records.Modules().Get(0);
  EXPECT_EQ(m.Rack, 1);
  EXPECT_EQ(m.Slot, 3);
  // Slave ID index 4 is stored as 5 in word 10, while baud index 6 and format index 10 go
  // unchanged into words 12 and 13.
  for (auto [word, value] : std::vector<std::pair<int, int>>{{10, 5}, {12, 6}, {13, 10}, {16, 1}, {70, 1}})
    EXPECT_EQ(m.params.Word(word), value) << word;
  ASSERT_NE(d.records.ModbusAdvances().Get(0), nullptr);
  EXPECT_EQ(d.records.ModbusAdvances().Get(0)->Port, 2);
  const auto frames = d.TakeFrames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].Address(), 0x15800u);
  EXPECT_EQ(frames[0].bytes[0], 0);  // station 0
  // The header of table 3 on port 2; its count of 1 is the row added by the edit above.
  EXPECT_EQ(d.link.Bytes(4, 0x8000, 2), (Bytes{0, 1}));
  EXPECT_TRUE(d.notifier.MessageIds().empty());
}

// Save keeps the wizard's records; a download that fails or a manager that
// is not there leaves the project as it was before the wizard.
TEST(ManagerWizard, OutcomesOfSaveFailureAndNoManager) {
  struct Case {
    const char* name;
    int result;
    bool managerRuns;
    bool silent;
    std::vector<int> messages;
    bool framesSent;
    bool kept;  // the wizard's records are in, no selection and the project's view
  };
  const std::vector<Case> cases = {
      {"save", blx::kWizardSave, true, false, {}, false, true},
      {"download fails", blx::kWizardDownload, true, true, {31}, true, false},
      {"no manager", blx::kWizardDownload, false, false, {16}, false, false},
  };
  for (const Case& c : cases) {
    ManagerProject d;
    ManagerPort manager;
    // With port 0 the link cannot be opened, so that case ends before a frame is sent.
    d.shell.talvexPort = c.managerRuns ? manager.Port() : 0;
    d.link.silent = c.silent;
    d.AddModuleAt(1, 1);  // an older module at the chosen position
    // Adding the module counts as a change, so the flag is cleared to show what the wizard itself
    // does to it.
    d.side.SetModifiedFlag(false);
    const Bytes before = blx::StoreProject(d.records);
    const std::string treeBefore = d.tree.Dump();
    d.dialogs.fastModAdvAnswers.push_back(Answer(c.result, 1, 1, 0));
    const blx::WindowChange shown = d.Route().DownloadModAdvWizardByManager();
    EXPECT_EQ(shown, (c.kept ? blx::WindowChange{.clearSelection = true, .showView = 0} : blx::WindowChange{}))
        << c.name;
    EXPECT_EQ(d.notifier.MessageIds(), c.messages) << c.name;
    EXPECT_EQ(!d.link.sent.empty(), c.framesSent) << c.name;
    // One module remains in each case, for different reasons: on save the wizard's module replaces
    // the older one, on failure the wizard's module is taken out again.
    ASSERT_EQ(d.records.Modules().Count(), 1) << c.name;
    if (c.kept) {
      EXPECT_EQ(d.records.Modules().Get(0)->Slot, 1) << c.name;
      EXPECT_EQ(d.records.ModbusAdvances().Get(0)->Port, 1) << c.name;
      continue;
    }
    EXPECT_EQ(blx::StoreProject(d.records), before) << c.name;
    EXPECT_EQ(d.tree.Dump(), treeBefore) << c.name;
    EXPECT_FALSE(d.side.IsModified()) << c.name;
  }
}

TEST(ManagerWizard, CancelLeavesTheProjectAsItWas) {
  ManagerProject d;
  d.AddModuleAt(1, 2);
  AddSet(d, 1, 2, 1, "Kept");
  const Bytes before = blx::StoreProject(d.records);
  auto answer = Answer(blx::kWizardCancel, 1, 1, 1);
  blx::RecordEdits* edits = &d.edits;
  answer.edit = [edits](const blx::FastModAdvData& preset) { edits->AddModbusAdvanceItem(preset.itemSet, 0); };
  d.dialogs.fastModAdvAnswers.push_back(answer);
  EXPECT_EQ(d.Route().DownloadModAdvWizardByManager(), blx::WindowChange{});
  EXPECT_EQ(blx::StoreProject(d.records), before);
  EXPECT_TRUE(d.link.sent.empty());
}

// Nothing of the project changed: the modified flag stays as it was, set or
// not, also after a row was added on a page.
TEST(ManagerWizard, CancelKeepsTheModifiedFlag) {
  // Both starting values matter: clearing the flag on cancel would hide earlier unsaved changes,
  // and setting it would report changes that are already undone.
  for (const bool modified : {false, true}) {
    ManagerProject d;
    d.AddModuleAt(1, 2);
    d.side.SetModifiedFlag(modified);
    auto answer = Answer(blx::kWizardCancel, 1, 1, 1);
    blx::RecordEdits* edits = &d.edits;
    answer.edit = [edits](const blx::FastModAdvData& preset) { edits->AddModbusAdvanceItem(preset.itemSet, 0); };
    d.dialogs.fastModAdvAnswers.push_back(answer);
    d.Route().DownloadModAdvWizardByManager();
    EXPECT_EQ(d.side.IsModified(), modified);
    EXPECT_EQ(d.records.Modules().Count(), 1);
  }
}

// --- The project's two routes

// The controller route's routines as the recorder answers them, but for
// the ones the test asks of it.
class FakePlc : public blx::RecordingTransfers {
 public:
  // The answer depends on the position, so the test sees that the argument arrives and not merely
  // the call.
  int DownloadModuleParamsByPlc(int, int, int position, int) override { return position == 100 ? 1 : -3; }
  std::uint32_t QueryPresentModules() override { return 5; }
  blx::WindowChange DownloadModAdvWizard() override {
    ++wizards;
    return {.showView = 3};
  }
  int wizards = 0;
};

TEST(TransferRoutes, EachRouteGoesWhereItIsAttached) {
  ManagerProject d;
  blx::TransferRoutes route;
  EXPECT_EQ(route.Manager().DownloadModuleParamsByManager(7, 0, 1, 2, 0), -1);  // nothing attached yet
  EXPECT_FALSE(route.Manager().UploadBacnetByManager(7, 0, 1, 2));
  EXPECT_EQ(route.Plc().ReadFirmwareVersionByPlc(7, 0, 100), 0xFFFF);
  blx::ManagerRoute manager = d.Route();
  route.AttachManager(&manager);
  d.link.Put(4, 0x101, {0x12, 0x34});
  EXPECT_EQ(route.Manager().ReadFirmwareVersionByManager(7, 0, 1, 2), d.Route().ReadFirmwareVersionByManager(7, 0, 1, 2));
  // Two failed reads would also compare equal, so the value must differ from 0, the answer given
  // with no manager attached.
  EXPECT_NE(route.Manager().ReadFirmwareVersionByManager(7, 0, 1, 2), 0);
  // The two routes attach separately: with the manager in place, the controller side still answers
  // as empty.
  EXPECT_EQ(route.Plc().DownloadModuleParamsByPlc(7, 0, 100, 0), -1);  // no controller route
  FakePlc plc;
  route.AttachPlc(&plc);
  EXPECT_EQ(route.Plc().DownloadModuleParamsByPlc(7, 0, 100, 0), 1);
  EXPECT_EQ(route.Plc().DownloadModuleParamsByPlc(7, 0, 101, 0), -3);
  EXPECT_EQ(route.Plc().QueryPresentModules(), 5u);
  EXPECT_EQ(route.Plc().DownloadModAdvWizard(), blx::WindowChange{.showView = 3});
  EXPECT_EQ(plc.wizards, 1);
  // Detached again, each answers as before it was attached.
  route.AttachPlc(nullptr);
  // The attached objects belong to the test, not to the route. Both are declared after it and so
  // are destroyed first; passing null detaches them before that.
  route.AttachManager(nullptr);
  EXPECT_EQ(route.Plc().DownloadModuleParamsByPlc(7, 0, 100, 0), -1);
  EXPECT_EQ(route.Manager().ReadFirmwareVersionByManager(7, 0, 1, 2), 0);
}

}  // namespace
