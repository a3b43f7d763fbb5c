/*
 * Runs the save and open sequences for project files, joining the user prompts, the file session,
 * the open module documents and the recent list. The ways to open a project all read it through
 * ReadChecked, which reports failures itself, so a nullopt needs no further message. They differ
 * in whether and when the user is asked about open modules. A successful open counts up m_opened,
 * adds the path to the recent list and makes it the current project.
 */
#include "host/core/project_flow.h"

#include "common/core/text/write_failure.h"
#include "host/core/host_command_line.h"
#include "host/core/project_session.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {
// The file layer's reasons already name the path ("cannot open <path>: <why>"):
// shown as a sentence of their own instead of behind a second copy of the path.
std::string FileErrorSentence(std::string error, const std::string& fallback) {
  if (error.empty()) return fallback;
  // Only a plain lower-case ASCII letter is raised, so "cannot open ..." becomes "Cannot open ..."
  // and other first characters stay.
  if (error[0] >= 'a' && error[0] <= 'z') error[0] = static_cast<char>(error[0] - 'a' + 'A');
  return error;
}
}  // namespace

bool ProjectFlow::SaveProject() {
  const auto path = m_prompts.ChooseSavePath(OfferedSaveName());
  // A cancelled file choice returns false just like a failed write, which makes
  // AskAboutOpenModules stop its caller too.
  if (!path) return false;
  const ProjectSaveResult result = SaveProjectFile(m_host, *path);
  if (!result.saved) {
    m_prompts.ShowFileError(WriteFailureText(*path, result.error));
    return false;
  }
  // The recent list and current path change only after the file is written. Failing to store the
  // recent list is shown, but the save still counts as done.
  TellStore(m_recent.Add(*path));
  m_current = *path;
  return true;
}

std::string ProjectFlow::OfferedSaveName() const {
  return m_current.empty() ? std::string("Untitled") + kProjectExtension : platform::BaseName(m_current);
}

bool ProjectFlow::AskAboutOpenModules() {
  // With nothing open there is nothing to lose, so no question is asked.
  if (m_host.OpenDocumentTitles().empty()) return true;
  switch (m_prompts.AskSaveChanges()) {
    case SaveAnswer::Cancel:
      return false;
    case SaveAnswer::Yes:
      // Closing the modules after a save that did not happen would lose them.
      return SaveProject();
    case SaveAnswer::No:
      break;
  }
  return true;
}

std::optional<std::vector<ProjectItem>> ProjectFlow::ReadChecked(const std::string& path) {
  ProjectReadResult result = ReadProjectFile(m_host, path);
  switch (result.status) {
    case ProjectLoadStatus::CannotRead:
      // An unreadable file leaves the recent list; one that reads but is invalid keeps its place
      // there.
      TellStore(m_recent.Remove(path));
      m_prompts.ShowFileError(FileErrorSentence(result.error, "Cannot open " + path));
      return std::nullopt;
    case ProjectLoadStatus::Invalid:
      m_prompts.ShowProjectInvalid();
      return std::nullopt;
    case ProjectLoadStatus::Loaded:
      break;
  }
  return std::move(result.items);
}

void ProjectFlow::ReplaceOpenModules(const std::string& path, const std::vector<ProjectItem>& items) {
  // The old documents are closed before the new ones open, so the callers must have the user's
  // consent and checked items by now.
  if (!m_host.OpenDocumentTitles().empty()) m_host.CloseAllDocuments();
  OpenProjectItems(m_host, items);
  ++m_opened;
  TellStore(m_recent.Add(path));
  m_current = path;
}

void ProjectFlow::OnFileOpen() {
  // The question comes before the file choice here, so cancelling the choice leaves the modules
  // open even after a "No".
  if (!AskAboutOpenModules()) return;
  const auto path = m_prompts.ChooseOpenPath();
  if (!path) return;
  if (const auto items = ReadChecked(*path)) ReplaceOpenModules(*path, *items);
}

void ProjectFlow::OnFrameworkOpen() {
  if (const auto path = m_prompts.ChooseOpenPath()) OpenProjectFromShell(*path);
}

void ProjectFlow::OpenProjectFromShell(const std::string& path) {
  // The file is read before the question, so a bad file is reported without asking about, or
  // closing, the open modules.
  const auto items = ReadChecked(path);
  if (items && AskAboutOpenModules()) ReplaceOpenModules(path, *items);
}

bool ProjectFlow::OpenProjectWithDialog() {
  const auto path = m_prompts.ChooseOpenPath();
  return path && LoadProject(*path);
}

bool ProjectFlow::LoadProject(const std::string& path) {
  const auto items = ReadChecked(path);
  if (!items) return false;
  // Unlike ReplaceOpenModules, this neither asks about nor closes open documents; the items are
  // opened beside whatever is there.
  OpenProjectItems(m_host, *items);
  ++m_opened;
  TellStore(m_recent.Add(path));
  m_current = path;
  return true;
}

void ProjectFlow::TellStore(bool stored) {
  if (stored) return;
  // The failure record is read only after the list reported false, when it describes that attempt.
  const WriteFailures& failure = m_recent.StoreFailure();
  m_prompts.ShowFileError(WriteFailureText(failure.Path(), failure.Reason()));
}

SaveTarget CompleteSavePath(const std::string& typed) {
  // Only the last path part is searched, so "/a.b/plan" becomes "/a.b/plan.qrv" with the flag
  // true, while "plan.v2" stays as typed with the flag false.
  if (platform::BaseName(typed).find('.') != std::string::npos) return {typed, false};
  return {typed + kProjectExtension, true};
}

}  // namespace qrv::host
