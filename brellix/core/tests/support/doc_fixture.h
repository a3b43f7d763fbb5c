// A document on recording services with its Config/ folder in a temporary
// folder (no Brellix.ini unless a test writes one).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brellix/app/active_project.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/parts_project.h"

namespace blxtest {

class DocFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh document; family set in Brellix.ini's PLCSeries when given.
  std::unique_ptr<blx::CBrellixDoc> NewDoc(int family = -1);
  // A new project's parts without a document, the same way; on s when given.
  std::unique_ptr<PartsProject> NewProject(int family = -1);
  std::unique_ptr<PartsProject> NewProject(int family, const blx::DocServices& s);
  blx::DocServices Services();
  std::string TempPath(const std::string& name) const;
  void WriteIni(const std::string& text);

  std::string m_dir;
  blx::RecordingNotifier notifier;
  blx::RecordingTree tree;
  blx::RecordingShell shell;
  blx::RecordingClipboard clipboard;
  blx::RecordingTransfers transfers;
  blx::RecordingDialogs dialogs;
};

}  // namespace blxtest
