// The document's modal dialogs in the program, each a real dialog. An
// unattended run shows none its script did not answer: it says so and
// counts as Cancel, never as a silent success. The test script can answer a
// dialog ahead of time (script command "answer"): the answer is taken once,
// as if the dialog had been filled in. The MODBUS Advance wizard opens for a
// test script, which drives it with the editor commands.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brellix/core/recording_services.h"
#include "brellix/core/services.h"

namespace blx {
class OpenProject;
}

class wxWindow;

namespace blxui {

class WxNotifier;

class WxModuleDialogs : public blx::ModuleDialogs {
 public:
  // activeProject: the project the dialogs act on, the active one (a
  // project asks while it is active); null without one. showChange shows
  // what a dialog changed in that project's own window (the wizard's Setup).
  using ShowChange = std::function<void(blx::OpenProject&, const blx::WindowChange&)>;
  WxModuleDialogs(wxWindow* parent, WxNotifier& notifier, std::function<blx::OpenProject*()> activeProject,
                  ShowChange showChange)
      : m_parent(parent),
        m_notifier(notifier),
        m_activeProject(std::move(activeProject)),
        m_showChange(std::move(showChange)) {}

  bool CommSetting(blx::CommSettingWords& words) override;
  bool ProjectInformation(std::string& name, std::string& description) override;
  int SelectKestoModule() override;
  bool SelectKestoModules(std::array<int, 8>& selected, std::array<std::uint16_t, 8>& types) override;
  bool SelectRackSlot(int family, int& rack, int& slot) override;
  bool SelectRackSlots(int family, int& rack, std::array<int, 32>& selected) override;
  void ModuleInformation() override;
  void DownloadList(const std::vector<std::string>& lines) override;
  bool ChangePlcType(int family, int& index) override;
  int FastModAdvWizard(int family, blx::FastModAdvData& data) override;
  std::string ChooseFile(bool save, const std::string& filter, const std::string& defaultExt) override;
  // The file a project is saved to (File Save As), suggested by name; empty
  // when cancelled. The test script's "answer file" answers it too.
  std::string ChooseProjectFile(const std::string& suggested);

  // Answers of the test script, by dialog: "110 w0 ... w10", "128 POS",
  // "129 POS TYPE [POS TYPE]...", "130 RACK SLOT" (also 132), "131 RACK
  // ENTRY..." (also 133), "file PATH". "<dialog> window": the dialog's own
  // window opens even in an unattended run, for the script's dialog steps;
  // "windows": every transfer dialog does (script_hook.h).
  // False for a form not known.
  bool QueueAnswer(const std::string& text);

 private:
  // A dialog an unattended run was given no answer for: said, and Cancel.
  bool Unanswered(int dialog, const char* title);
  // The window of the dialog may open: an attended run, or one whose script
  // steps through it.
  bool MayOpen(int dialog) const;
  // The dialogs' owner: the main window, else (lost to another X client,
  // its close waiting for the work to end) the window in front.
  wxWindow* Owner() const;

  wxWindow* m_parent;
  WxNotifier& m_notifier;
  std::function<blx::OpenProject*()> m_activeProject;
  ShowChange m_showChange;
  blx::RecordingDialogs m_scripted;
  bool m_allWindows = false;  // "windows": every dialog may open
  std::set<int> m_windows;  // dialogs the script steps through
};

}  // namespace blxui
