// A project's parts of a series on recording services (no document), with
// helpers that build the records the editors work on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/parts_project.h"
#include "brellix/core/tests/support/recording_project.h"

namespace blxtest {

class EditorFixture : public RecordingProjectTest {
 protected:
  EditorFixture() : RecordingProjectTest("blxedit") {}
  void TearDown() override;

  PartsProject& NewProject(int series);
  // One group list with one group of the given commands and packets,
  // selected as the views select it.
  void MakeGroup(int commands, int tx = 0, int rx = 0);
  blx::CmdStru& Cmd(int c) { return *project->Parts().records.Commands(0, 0).Get(c); }
  // For the MODBUS Advance wizard: a new module and item set as its callers
  // add them, with two Read Bit rows in the set.
  void MakeWizardProject(int series);
  // Series 1: rack 1 of type 0 (12 slots) with BLX modules in slot indices
  // 0 and 2, rack 3 of type 3 (4 slots) with BLX modules in indices 0, 1
  // and 3; item sets take both ports of rack 3 index 1 and port 1 of index
  // 3. The controller project's parameter file (.hw) gives sections "11" and "34".
  void MakeWizardRacks();
  // An item set at that rack, slot (index + 1) and port.
  void AddModAdvAt(int rack, int slot, int port);
  // Messages shown so far, then forgotten.
  std::vector<std::string> TakeMessages();

  blx::RecordingClipboard clipboard;
  // The project's modal dialogs; quiet ones unless a test gives them before NewProject.
  blx::ModuleDialogs* dialogs = nullptr;
  std::unique_ptr<PartsProject> project;
};

}  // namespace blxtest
