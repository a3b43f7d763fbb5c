// The document's own Save and Save As (Ctrl+S and the framework's Save As):
// the module state body, exactly as the host's project carries it, written
// to a file the user chooses. The title stays the module's name, because the
// host finds the module by it.
#include "common/core/text/write_failure.h"
#include "modules/framework/core/document/module_document_core.h"
#include "platform/archive.h"
#include "platform/file_util.h"

namespace fw {

namespace {
// The document names no file type of its own: any file name is taken.
constexpr const char* kStateFileFilter = "All Files (*)|*||";
// What the chooser offers: the module's name with this extension.
constexpr const char* kStateFileExtension = ".state";
}  // namespace

bool ModuleDocumentCore::OnFileSave() {
  if (!SaveEnabled()) return false;
  if (m_savedPath.empty()) return OnFileSaveAs();
  return SaveStateTo(m_savedPath);
}

bool ModuleDocumentCore::OnFileSaveAs() {
  if (!SaveEnabled()) return false;
  const auto path = m_s.ui.AskSaveAsPath(kStateFileFilter, m_profile.name + kStateFileExtension);
  return path && SaveStateTo(*path);
}

bool ModuleDocumentCore::SaveStateTo(const std::string& path) {
  platform::ArchiveWriter ar;
  Serialize(ar);
  if (m_profile.storeMarksNodesPresent) MarkNodesPresent();  // as after a store for the host
  qrv::WriteFailures writes;
  if (!writes.Run(path, [&] { return platform::WriteFileAtomic(path, ar.Bytes()); })) {
    ShowWriteFailure(m_s.ui, path, writes.Reason());
    return false;
  }
  m_savedPath = path;
  return true;
}

}  // namespace fw
