// The record parts of a project on their own, without the document around
// them: the records with their adds, then the record images, the clipboard
// streams or the exchange files over them, each made and attached as the
// document makes and attaches its own. Tree labels and messages go to the
// test's recording services; a change a part reports sets the project's
// modified flag. The tree holds the fixed nodes of a new project of the
// family, so that added records hang where they hang in a document.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "brellix/core/clipboard_streams.h"
#include "brellix/core/exchange_files.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "brellix/core/recording_services.h"
#include "comm/ravlink.h"

namespace blxtest {

// The records of one project and their adds. Takes the tree and notifier
// of the services.
class RecordsProject {
 public:
  RecordsProject(const blx::DocServices& services, int family);
  RecordsProject(const RecordsProject&) = delete;
  RecordsProject& operator=(const RecordsProject&) = delete;

  blx::ProjectRecords& Records() { return m_records; }
  blx::RecordEdits& Edits() { return m_edits; }
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified) { m_modified = modified; }

 protected:
  // The hooks of a part whose changes count as the project's.
  blx::RecordHooks ChangeHooks();

  blx::DocServices m_services;
  blx::ProjectRecords m_records;
  blx::ProjectNodes m_nodes;
  blx::RecordEdits m_edits{m_records, m_nodes};
  bool m_modified = false;
};

// With the record images; the link computes their check values.
class ImagesProject : public RecordsProject {
 public:
  ImagesProject(const blx::DocServices& services, int family);

  blx::RecordImages& Images() { return m_images; }

 protected:
  CRavlink m_link;
  blx::RecordImages m_images{m_records, m_link};
};

// With copy and paste on the services' clipboard.
class ClipboardProject : public RecordsProject {
 public:
  ClipboardProject(const blx::DocServices& services, int family);

  blx::ClipboardStreams& ClipboardCopies() { return m_clipboard; }

 private:
  blx::ClipboardStreams m_clipboard{m_records, m_edits, m_nodes};
};

// With the exchange files and the hardware state they are named in.
class ExchangeProject : public ImagesProject {
 public:
  ExchangeProject(const blx::DocServices& services, int family);

  blx::ExchangeFiles& Exchange() { return m_exchange; }

 private:
  blx::HardwareState m_hw;
  blx::ExchangeFiles m_exchange{m_records, m_edits, m_images, m_hw};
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
