/*
 * Answers requests for dialogs from a test script's queue, by a real window, or, in an unattended
 * run, by a refusal told to the notifier or stderr. QueueAnswer fills the queues and the set of
 * windows allowed to open. Where a dialog has a queue, it is asked first and the run mode only
 * afterwards, so a queued answer wins even if the window could open. The module dialogs also need
 * an active project and are refused without one.
 */
#include "brellix/ui/shell/wx_dialogs.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "brellix/core/open_project.h"
#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/editors/blx_info_dlg.h"
#include "brellix/core/editors/comm_speed_link.h"
#include "brellix/ui/editors/comm_set_dlg.h"
#include "brellix/ui/editors/fast_modadv_dlg.h"
#include "brellix/ui/editors/module_select_dlg.h"
#include "brellix/ui/language.h"
#include "brellix/ui/project_dialogs.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/workspace_bar.h"
#include "brellix/ui/shell/wx_services.h"
#include "common/ui/box_owner.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

constexpr int kDownloadListDialog = 151;

// Whole numbers, decimal or 0x-hex; false when a word is not one.
bool ReadNumbers(std::istream& in, std::vector<long>& numbers) {
  // Base 0 lets the prefix decide: 10 is ten, 0x10 is 16, and a leading 0 reads as octal, so 010
  // is 8.
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 0);
    // The whole word must be used up, so "12a" fails. Numbers read before it stay in the vector,
    // which the caller then drops.
    if (end == word.c_str() || *end) return false;
    numbers.push_back(value);
  }
  return true;
}

// "Brellix Project Files (*.blx)|*.blx||" as the file dialog takes it.
wxString WildcardOf(const std::string& filter) {
  std::string text = filter;
  while (!text.empty() && text.back() == '|') text.pop_back();
  // wxWidgets expects plain pairs of description and pattern, and closing bars would leave it an
  // incomplete pair.
  return wxString::FromUTF8(text);
}

}  // namespace

wxWindow* WxModuleDialogs::Owner() const { return qrv::OwnerFor(m_parent); }

// The result is false in every case, so that a bool dialog can return this call directly as its
// cancelled answer; the others ignore it and return their own value for no choice.
bool WxModuleDialogs::Unanswered(int dialog, const char* title) {
  m_notifier.ShowText("dialog " + std::to_string(dialog),
                      std::string("The dialog \"") + title + "\" has no answer in this unattended run.");
  return false;
}

// An attended run may open any window. An unattended one needs the script's "windows" line or a
// line naming this dialog.
bool WxModuleDialogs::MayOpen(int dialog) const {
  return !NonInteractive() || m_allWindows || m_windows.count(dialog) != 0;
}

// Takes one script line, whose first word picks the kind of answer. False means that the line was
// not understood, and nothing has been queued or allowed by it.
bool WxModuleDialogs::QueueAnswer(const std::string& text) {
  std::istringstream in(text);
  std::string dialog;
  in >> dialog;
  if (dialog == "windows") {
    m_allWindows = true;
    return true;
  }
  // The line is read afresh because the first stream has already given up its first word and must
  // stay there for the numbers. Only exactly two words count, as in "128 window".
  std::istringstream words(text);
  std::string first, second, more;
  if (words >> first >> second && second == "window" && !(words >> more)) {
    const int id = std::atoi(first.c_str());
    // A first word that is no number becomes 0 in atoi and is refused here with the other ids out
    // of range.
    if (id < 110 || id > 151) return false;
    m_windows.insert(id);
    return true;
  }
  if (dialog == "file") {
    std::string path;
    // The rest of the line is the path, so spaces inside it are kept; a line without a path queues
    // an empty one.
    std::getline(in >> std::ws, path);
    m_scripted.files.push_back(path);
    return true;
  }
  std::vector<long> n;
  if (!ReadNumbers(in, n)) return false;
  if (dialog == "110" && n.size() == 11) {
    blx::CommSettingWords w;
    // The order of this table is the order of the eleven numbers in the script line, so moving an
    // entry changes the meaning of existing scripts.
    std::int32_t* fields[] = {&w.CommType, &w.SlaveID, &w.AutoRetry, &w.Timeout, &w.IPAddr, &w.IPPort,
                              &w.ComPortNum, &w.BaudRate, &w.Format, &w.TransMode, &w.CommSpeed};
    for (std::size_t i = 0; i < 11; ++i) *fields[i] = static_cast<std::int32_t>(n[i]);
    m_scripted.commSettings.push_back(w);
    return true;
  }
  if (dialog == "128" && n.size() == 1) {
    m_scripted.kestoModules.push_back(static_cast<int>(n[0]));
    return true;
  }
  // The numbers come in pairs of a position from 1 to 8 and a type: "129 2 0x10" sets selected[1]
  // to 1 and types[1] to 16.
  if (dialog == "129" && !n.empty() && n.size() % 2 == 0) {
    std::array<int, 8> selected{};
    std::array<std::uint16_t, 8> types{};
    for (std::size_t i = 0; i < n.size(); i += 2) {
      // The check stands before the indexing, and a bad pair drops the whole line, including the
      // pairs already read.
      if (n[i] < 1 || n[i] > 8) return false;
      selected[static_cast<std::size_t>(n[i] - 1)] = 1;
      types[static_cast<std::size_t>(n[i] - 1)] = static_cast<std::uint16_t>(n[i + 1]);
    }
    m_scripted.kestoSelections.emplace_back(selected, types);
    return true;
  }
  // Both dialogs feed one queue, so the next rack and slot request takes the answer whatever its
  // family.
  if ((dialog == "130" || dialog == "132") && n.size() == 2) {
    m_scripted.rackSlots.emplace_back(static_cast<int>(n[0]), static_cast<int>(n[1]));
    return true;
  }
  // The first number is the rack and the rest are slots counted from 1: "131 0 1 4" means rack 0
  // with selected[0] and selected[3] set.
  if ((dialog == "131" || dialog == "133") && n.size() >= 2) {
    std::array<int, 32> selected{};
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (n[i] < 1 || n[i] > 32) return false;
      selected[static_cast<std::size_t>(n[i] - 1)] = 1;
    }
    m_scripted.rackSlotSelections.emplace_back(static_cast<int>(n[0]), selected);
    return true;
  }
  return false;
}

bool WxModuleDialogs::CommSetting(blx::CommSettingWords& words) {
  if (!m_scripted.commSettings.empty()) return m_scripted.CommSetting(words);
  // An unattended run stops at no dialog its script did not answer.
  if (!MayOpen(110)) return Unanswered(110, "Communication Setting");
  blx::OpenProject* active = m_activeProject();
  // Unlike the module dialogs, this one also opens without a project and then edits the words
  // alone.
  if (active == nullptr) return ShowCommSetting(Owner(), nullptr, words);
  blx::DocCommSpeedLink link(active->TransferSide());
  blx::ShellServices* shell = active->Services().shell;
  // The link and this struct are locals that have to last until the modal dialog returns. Without
  // shell services the configuration folder is empty.
  const CommSettingProject project{active->Family(), shell != nullptr ? shell->ConfigFolder() : std::string(), link};
  return ShowCommSetting(Owner(), &project, words);
}

bool WxModuleDialogs::ProjectInformation(std::string& name, std::string& description) {
  return ShowProjectInformation(Owner(), name, description);
}

int WxModuleDialogs::SelectKestoModule() {
  if (!m_scripted.kestoModules.empty()) return m_scripted.SelectKestoModule();
  blx::OpenProject* active = m_activeProject();
  if (!MayOpen(128) || !active) {
    Unanswered(128, "Select BLX Module");
    // 0 stands for no module chosen.
    return 0;
  }
  return ShowSelectKestoModule(Owner(), blx::PartsFor<blx::ModuleSelectDlg>(active->Parts()));
}

bool WxModuleDialogs::SelectKestoModules(std::array<int, 8>& selected, std::array<std::uint16_t, 8>& types) {
  if (!m_scripted.kestoSelections.empty()) return m_scripted.SelectKestoModules(selected, types);
  blx::OpenProject* active = m_activeProject();
  if (!MayOpen(129) || !active) return Unanswered(129, "Select BLX Modules");
  return ShowSelectKestoModules(Owner(), blx::PartsFor<blx::ModuleSelectDlg>(active->Parts()), selected, types);
}

bool WxModuleDialogs::SelectRackSlot(int family, int& rack, int& slot) {
  if (!m_scripted.rackSlots.empty()) return m_scripted.SelectRackSlot(family, rack, slot);
  blx::OpenProject* active = m_activeProject();
  // The family decides which dialog id the script must have allowed: 132 for kIlkara, 130 for any
  // other.
  if (!MayOpen(family == blx::kIlkara ? 132 : 130) || !active)
    return Unanswered(family == blx::kIlkara ? 132 : 130, "Select BLX Module");
  return ShowSelectRackSlot(Owner(), blx::PartsFor<blx::ModuleSelectDlg>(active->Parts()), family, rack, slot);
}

bool WxModuleDialogs::SelectRackSlots(int family, int& rack, std::array<int, 32>& selected) {
  if (!m_scripted.rackSlotSelections.empty()) return m_scripted.SelectRackSlots(family, rack, selected);
  blx::OpenProject* active = m_activeProject();
  // As with the single slot, the id follows the family: 133 for kIlkara, otherwise 131.
  if (!MayOpen(family == blx::kIlkara ? 133 : 131) || !active)
    return Unanswered(family == blx::kIlkara ? 133 : 131, "Select BLX Modules");
  return ShowSelectRackSlots(Owner(), blx::PartsFor<blx::ModuleSelectDlg>(active->Parts()), family, rack, selected);
}

void WxModuleDialogs::ModuleInformation() {
  blx::OpenProject* active = m_activeProject();
  if (!MayOpen(141) || !active) {
    Unanswered(141, "BLX Module Information");
    return;
  }
  ShowModuleInformation(Owner(), blx::PartsFor<blx::CBLXInfoDlg>(active->Parts()));
}

void WxModuleDialogs::DownloadList(const std::vector<std::string>& lines) {
  if (!MayOpen(151)) {
    // Kept where the test script's dump finds it.
    std::string joined;
    // Two lines "a" and "b" become "a | b", one text for the notifier.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " | ") + line;
    m_notifier.ShowText("dialog 151", joined);
    return;
  }
  blx::CDownListDlg presenter;
  // The presenter gets its lines before the window is built on it, and it is declared first so
  // that it outlives the window.
  presenter.m_lines = lines;
  CDownListWindow dialog(Owner(), presenter);
  ApplyDialogLanguage(dialog, kDownloadListDialog);
  dialog.ShowModal();
}

bool WxModuleDialogs::ChangePlcType(int family, int& index) { return ShowChangePlcType(Owner(), family, index); }

int WxModuleDialogs::FastModAdvWizard(int, blx::FastModAdvData& data) {
  // An unattended run opens it only for a test script, which then drives it.
  blx::OpenProject* project = m_activeProject();
  // MayOpen is not asked here: in an unattended run the environment variable decides, and a
  // "windows" line does not open the wizard.
  if (!project || (NonInteractive() && !std::getenv("QRV_TEST_SCRIPT"))) {
    Unanswered(146, "MODBUS Advance");
    return blx::kWizardCancel;
  }
  auto* main = dynamic_cast<CMainFrame*>(m_parent);
  // The parent need not be the main frame; without one the names are taken as UTF-8, code page
  // 65001.
  const unsigned codePage = main != nullptr ? main->WorkspaceBar()->CodePage() : 65001;
  // The last callback holds the project found at the start as a plain pointer, so changes reach
  // that project even if another comes to the front, and it must live until the wizard returns.
  return ShowFastModAdvWizard(
      Owner(), blx::PartsFor<blx::editors::CFastModAdvDlg>(project->Parts()), project->Services().clipboard, data,
      codePage, [this](const std::string& text) { m_notifier.ShowText("dialog 146", text); },
      // The wizard's Setup shows its change in the project's own window.
      [this, project](const blx::WindowChange& change) { m_showChange(*project, change); });
}

std::string WxModuleDialogs::ChooseFile(bool save, const std::string& filter, const std::string& defaultExt) {
  if (!m_scripted.files.empty()) return m_scripted.ChooseFile(save, filter, defaultExt);
  if (NonInteractive()) {
    m_notifier.ShowText("dialog file", "no file chosen");
    return {};
  }
  wxFileDialog dialog(Owner(), save ? "Save As" : "Open", "", "", WildcardOf(filter),
                      save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // An empty path tells the caller that the choice was cancelled.
  if (dialog.ShowModal() != wxID_OK) return {};
  std::string path = dialog.GetPath().utf8_string();
  // Only the part after the last slash is searched for a dot, so "/a.b/prog" with ".blx" becomes
  // "/a.b/prog.blx" while "prog.txt" stays as it is. Without a slash, npos + 1 wraps to 0 and the
  // whole name is searched.
  if (save && !defaultExt.empty() && path.find('.', path.find_last_of('/') + 1) == std::string::npos) path += defaultExt;
  return path;
}

std::string WxModuleDialogs::ChooseProjectFile(const std::string& suggested) {
  // This takes from the same queue as ChooseFile, so the script's "file" lines must stand in the
  // order in which the two are called.
  if (!m_scripted.files.empty()) return m_scripted.ChooseFile(true, "Brellix Project (*.blx)|*.blx", ".blx");
  // An unattended run has no one to choose the file: as if the chooser was cancelled.
  if (NonInteractive()) {
    std::fprintf(stderr, "save as: no file chosen in this unattended run\n");
    return {};
  }
  // A proposal with a folder opens the chooser in that folder.
  const std::string folder = suggested.find('/') == std::string::npos ? std::string() : platform::DirName(suggested);
  // "/a/b/x.blx" splits into the folder "/a/b" and the file "x.blx"; a bare "x.blx" leaves the
  // folder empty and the chooser starts where it likes.
  const std::string file = folder.empty() ? suggested : platform::BaseName(suggested);
  wxFileDialog dialog(Owner(), "Save As", wxString::FromUTF8(folder), wxString::FromUTF8(file),
                      "Brellix Project (*.blx)|*.blx", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return {};
  return dialog.GetPath().utf8_string();
}

}  // namespace blxui
