/*
 * Keeps the link between a project and its file: what the window is called, what a save dialog
 * proposes and where a save goes. An empty m_path means that the project has no file yet.
 */
#include "brellix/core/shell/document_name.h"

#include "platform/file_util.h"

namespace blx::shell {

DocumentName DocumentName::Opened(const std::string& path) {
  DocumentName name;
  name.m_path = path;
  return name;
}

std::string DocumentName::Title() const { return m_path.empty() ? m_madeAs : platform::BaseName(m_path); }

std::string DocumentName::SaveProposal(const std::string& nameWithoutFile) const {
  return m_path.empty() ? nameWithoutFile + ".blx" : m_path;
}

bool DocumentName::Save(bool askName, const std::function<std::string()>& choose,
                        const std::function<bool(const std::string& path)>& write) {
  std::string target = m_path;
  // An empty choice, or no chooser at all, ends the save below before anything is written.
  if (askName || target.empty()) target = choose ? choose() : std::string();
  if (target.empty() || !write || !write(target)) return false;
  // Taken over only after the write worked, so a failed Save As leaves the project with its former
  // file.
  m_path = target;
  return true;
}

}  // namespace blx::shell
