// A project of a series on recording services, with helpers that build the
// records the editors work on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"

namespace blxtest {

class EditorFixture : public RecordingProjectTest {
 protected:
  EditorFixture() : RecordingProjectTest("blxedit") {}
  void TearDown() override;

  blx::CBrellixDoc& NewDoc(int series);
  // One group list with one group of the given commands and packets,
  // selected as the views select it.
  void MakeGroup(int commands, int tx = 0, int rx = 0);
  blx::CmdStru& Cmd(int c) { return *doc->GetCommand(0, 0, c); }
  // Messages shown so far, then forgotten.
  std::vector<std::string> TakeMessages();

  blx::RecordingClipboard clipboard;
  std::unique_ptr<blx::CBrellixDoc> doc;
};

}  // namespace blxtest
