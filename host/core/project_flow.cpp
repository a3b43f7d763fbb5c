#include "host/core/project_flow.h"

#include "host/core/host_command_line.h"
#include "host/core/project_session.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {
// The file layer's reasons already name the path ("cannot open <path>: <why>"):
// shown as a sentence of their own instead of behind a second copy of the path.
std::string FileErrorSentence(std::string error, const std::string& fallback) {
  if (error.empty()) return fallback;
  if (error[0] >= 'a' && error[0] <= 'z') error[0] = static_cast<char>(error[0] - 'a' + 'A');
  return error;
}
}  // namespace

bool ProjectFlow::SaveProject() {
  const auto path = m_prompts.ChooseSavePath();
  if (!path) return false;
  const ProjectSaveResult result = SaveProjectFile(m_host, *path);
  if (!result.saved) {
    m_prompts.ShowFileError(FileErrorSentence(result.error, "Cannot save " + *path));
    return false;
  }
  m_recent.Add(*path);
  return true;
}

bool ProjectFlow::MakeRoomForProject() {
  if (m_host.OpenDocumentTitles().empty()) return true;
  switch (m_prompts.AskSaveChanges()) {
    case SaveAnswer::Cancel:
      return false;
    case SaveAnswer::Yes:
      // Closing the modules after a save that did not happen would lose them.
      if (!SaveProject()) return false;
      break;
    case SaveAnswer::No:
      break;
  }
  m_host.CloseAllDocuments();
  return true;
}

void ProjectFlow::OnFileOpen() {
  if (MakeRoomForProject()) OpenProjectWithDialog();
}

void ProjectFlow::OnFrameworkOpen() {
  if (const auto path = m_prompts.ChooseOpenPath()) OpenProjectFromShell(*path);
}

void ProjectFlow::OpenProjectFromShell(const std::string& path) {
  if (MakeRoomForProject()) LoadProject(path);
}

bool ProjectFlow::OpenProjectWithDialog() {
  const auto path = m_prompts.ChooseOpenPath();
  return path && LoadProject(*path);
}

bool ProjectFlow::LoadProject(const std::string& path) {
  const ProjectLoadResult result = LoadProjectFile(m_host, path);
  switch (result.status) {
    case ProjectLoadStatus::CannotRead:
      m_recent.Remove(path);
      m_prompts.ShowFileError(FileErrorSentence(result.error, "Cannot open " + path));
      return false;
    case ProjectLoadStatus::Invalid:
      m_prompts.ShowProjectInvalid();
      return false;
    case ProjectLoadStatus::Loaded:
      break;
  }
  m_recent.Add(path);
  return true;
}

SaveTarget CompleteSavePath(const std::string& typed) {
  if (platform::BaseName(typed).find('.') != std::string::npos) return {typed, false};
  return {typed + kProjectExtension, true};
}

}  // namespace qrv::host
