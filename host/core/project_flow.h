// The File commands around a project: open (asking first whether to save
// the open modules), save, save as, and the most-recently-used list. The
// dialogs and message boxes are behind ProjectPrompts so that the flow
// runs without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/project_file.h"
#include "host/core/project_host.h"
#include "host/core/project_recent.h"

namespace qrv::host {

enum HostProjectStringId : int {
  IDS_SAVE_CHANGES = 514,     // "Save changes to file?"
  IDS_PROJECT_INVALID = 516,  // "The file is invalid! The project file has been modified!"
};

enum class SaveAnswer { Yes, No, Cancel };

class ProjectPrompts {
 public:
  virtual ~ProjectPrompts() = default;
  virtual SaveAnswer AskSaveChanges() = 0;                  // string 514
  // offeredName: the name the dialog starts with; nullopt: cancelled.
  virtual std::optional<std::string> ChooseSavePath(const std::string& offeredName) = 0;
  virtual std::optional<std::string> ChooseOpenPath() = 0;
  virtual void ShowProjectInvalid() = 0;                    // string 516
  virtual void ShowFileError(const std::string& text) = 0;
};

class ProjectFlow {
 public:
  ProjectFlow(ProjectHost& host, ProjectPrompts& prompts, RecentProjects& recent)
      : m_host(host), m_prompts(prompts), m_recent(recent) {}

  // Save and Save As: ask for the file, then write it. True when written.
  bool SaveProject();
  // Open: ask about the open modules, then choose a file and load it. A
  // file that is refused leaves the open modules as they were.
  void OnFileOpen();
  // The framework's Open (Ctrl+O): choose the file first, then ask about
  // the open modules, so a cancelled dialog closes nothing.
  void OnFrameworkOpen();
  // A path from the shell, the recent-file list or the command line: the
  // file is checked before anything is asked or closed.
  void OpenProjectFromShell(const std::string& path);
  bool OpenProjectWithDialog();
  // Checks the file, then opens its modules beside the open ones.
  bool LoadProject(const std::string& path);
  // The name a Save offers: the file of the project last opened or saved,
  // "Untitled.qrv" before there is one.
  std::string OfferedSaveName() const;
  // How many projects were opened so far: an open asked for and then
  // cancelled or refused opens none.
  std::size_t ProjectsOpened() const { return m_opened; }

 private:
  // Asks 514 when modules are open; false when the user cancelled or the
  // save that was asked for did not happen. Closes nothing.
  bool AskAboutOpenModules();
  // The recent files went into the settings store, or the user is told why not.
  void TellStore(bool stored);
  // The project's checked items; nullopt (and the error shown) when the
  // file cannot be read or is refused.
  std::optional<std::vector<ProjectItem>> ReadChecked(const std::string& path);
  // Closes the open modules, when there are any, and opens the items.
  void ReplaceOpenModules(const std::string& path, const std::vector<ProjectItem>& items);

  ProjectHost& m_host;
  ProjectPrompts& m_prompts;
  RecentProjects& m_recent;
  std::string m_current;  // the project file last opened or saved
  std::size_t m_opened = 0;
};

// The file that a Save dialog's answer names: the project extension is
// added when the typed file name has none (dots in folders do not count).
struct SaveTarget {
  std::string path;
  bool extensionAdded = false;  // the dialog's overwrite question saw another name
};
SaveTarget CompleteSavePath(const std::string& typed);

}  // namespace qrv::host
