// A project's parts as the program makes and wires them (blx::OpenProject),
// without the document around them, for the tests of the record parts: the
// records with their adds, images, clipboard streams and exchange files.
// Tree labels and messages go to the test's recording services; a change a
// part reports sets the project's modified flag. The tree holds a root in a
// window of its own and the fixed nodes of a project of the family, so that
// added records hang where they hang in a document.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "brellix/core/open_project.h"
#include "brellix/core/recording_services.h"

namespace blxtest {

// A project of the family with its tree's fixed nodes, its records empty
// and its link settings not read (no new project started).
class RecordsProject : public blx::OpenProject {
 public:
  RecordsProject(const blx::DocServices& services, int family);

  blx::ProjectRecords& Records() { return m_records; }
  blx::RecordEdits& Edits() { return m_edits; }
  blx::RecordImages& Images() { return m_images; }
  blx::ClipboardStreams& ClipboardCopies() { return m_clipboard; }
};

// A test of parts: the recording services they report to, and new projects
// of the parts on them.
template <typename Project>
class PartsTest : public ::testing::Test {
 protected:
  // A new project of the family (a document's default: Kesto).
  std::unique_ptr<Project> NewProject(int family = blx::kKesto) {
    blx::DocServices s;
    s.notifier = &notifier;
    s.tree = &tree;
    s.clipboard = &clipboard;
    return std::make_unique<Project>(s, family);
  }

  blx::RecordingNotifier notifier;
  blx::RecordingTree tree;
  blx::RecordingClipboard clipboard;
};

}  // namespace blxtest
