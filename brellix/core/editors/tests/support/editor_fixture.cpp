/*
 * Builds the project that editor tests run on, from a bare one up to a populated rack layout.
 * NewProject is the base step that the larger builders reach first, and it replaces any project
 * already held. Records are then added through the project's own edits, and tests read the outcome
 * from the project or from the messages the notifier logged.
 */
#include "support/editor_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace blxtest {

void EditorFixture::TearDown() {
  // The project goes before the base teardown because it was built on services taken from the base
  // fixture.
  project.reset();
  RecordingProjectTest::TearDown();
}

PartsProject& EditorFixture::NewProject(int series) {
  WriteFamily(series);
  blx::DocServices s = Services();
  s.progress = nullptr;
  s.clipboard = &clipboard;
  s.dialogs = dialogs;
  project = std::make_unique<PartsProject>(s, series);
  EXPECT_EQ(project->Family(), series);
  return *project;
}

void EditorFixture::MakeGroup(int commands, int tx, int rx) {
  if (!project) NewProject(0);
  AddSelectedGroup(project->Parts(), commands, tx, rx);
}

void EditorFixture::MakeWizardProject(int series) {
  NewProject(series);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
  for (int r = 0; r < 2; ++r) ASSERT_TRUE(project->Parts().edits.AddModbusAdvanceItem(0, 0));
}

void EditorFixture::MakeWizardRacks() {
  MakeWizardProject(blx::kOrunel);
  project->Parts().hw.rackTypes.fill(-1);
  project->Parts().hw.rackTypes[0] = 0;
  project->Parts().hw.rackTypes[2] = 3;
  for (auto [rack, slot] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 0}, {2, 1}, {2, 3}})
    project->Hardware(rack, slot).used = 1;
  // Slots here count from 1, so slots 2 and 4 are the modules at indices 1 and 3 added above.
  for (auto [slot, port] : std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {4, 1}}) AddModAdvAt(3, slot, port);
  const std::string path = m_dir + "/Project.hw";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is handed over.
  std::ofstream(path) << "[11]\nParam1=0A,1\nParam3=4,x\nParam4=10\nParam7=1\nParam51=1\n"
                         "Param11=1F\nParam13=8\nParam14=6,\nParam17=0\nParam71=0\n"
                         "[34]\nParam1=2\nParam3=3\nParam4=7\nParam7=0\nParam51=0\n"
                         "Param11=3\nParam13=2\nParam14=1\nParam17=1\nParam71=1\n";
  project->Parts().hw.parameterIni.SetPathName(path);
  // As a tree made anew counts the used slots again.
  project->Parts().slots.RefreshSlotSummary();
}

void EditorFixture::AddModAdvAt(int rack, int slot, int port) {
  ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
  blx::ModAdv& set =
      *project->Parts().records.ModbusAdvances().Get(project->Parts().records.ModbusAdvances().Count() - 1);
  set.Rack = rack;
  set.Slot = slot;
  set.Port = port;
}

std::vector<std::string> EditorFixture::TakeMessages() {
  std::vector<std::string> out;
  out.swap(notifier.log);
  return out;
}

}  // namespace blxtest
