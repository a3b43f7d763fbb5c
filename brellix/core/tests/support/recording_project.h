// A test's project on recording services: a temporary folder of its own
// (the program folder, its Config/ folder inside) removed after the test,
// and a document made on the services. The fixture keeps its document (and
// what the document uses) itself, so they go before the services do.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "brellix/app/active_project.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"

namespace blxtest {

class RecordingProjectTest : public ::testing::Test {
 protected:
  // The folder is /tmp/<stem>XXXXXX.
  explicit RecordingProjectTest(const std::string& stem) {
    std::string pattern = "/tmp/" + stem + "XXXXXX";
    m_dir = ::mkdtemp(pattern.data());
    shell.configFolder = m_dir + "/Config";
    shell.programFolder = m_dir;
  }
  void TearDown() override {
    blx::SetActiveProjectDoc(nullptr);
    std::filesystem::remove_all(m_dir);
  }

  // Brellix.ini saying the family (PLCSeries).
  void WriteFamily(int family) {
    std::filesystem::create_directories(shell.configFolder);
    std::ofstream(shell.configFolder + "/Brellix.ini") << "[CommConf]\nPLCSeries=" << family << "\n";
  }
  // The notifier, progress, tree and shell; a test adds what else it gives.
  blx::DocServices Services() {
    blx::DocServices s;
    s.notifier = &notifier;
    s.progress = &progress;
    s.tree = &tree;
    s.shell = &shell;
    return s;
  }
  // A new document on s, opened as a new project and, when active, made
  // the active one; null when it did not open.
  static std::unique_ptr<blx::CBrellixDoc> NewDoc(const blx::DocServices& s, bool active = true) {
    auto doc = std::make_unique<blx::CBrellixDoc>(s);
    if (!doc->OnNewDocument()) return nullptr;
    if (active) blx::SetActiveProjectDoc(doc.get());
    return doc;
  }

  std::string m_dir;
  blx::RecordingNotifier notifier;
  blx::RecordingProgress progress;
  blx::RecordingTree tree;
  blx::RecordingShell shell;
};

// One group list with one group of `commands` commands and `tx`/`rx`
// packets, the group selected.
inline void AddSelectedGroup(blx::ProjectParts& project, int commands, int tx, int rx) {
  blx::RecordEdits& edits = project.edits;
  ASSERT_TRUE(edits.AddGroupList());
  ASSERT_TRUE(edits.AddGroup(0));
  for (int i = 0; i < tx; ++i) ASSERT_TRUE(edits.AddPacket(0, 0, 1));
  for (int i = 0; i < rx; ++i) ASSERT_TRUE(edits.AddPacket(0, 0, 2));
  for (int i = 0; i < commands; ++i) ASSERT_TRUE(edits.AddCommand(0, 0));
  project.selection = {0, 0};
}

}  // namespace blxtest
