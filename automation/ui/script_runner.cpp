#include "automation/ui/script_runner.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/debug.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/focus_fallback.h"
#include "automation/ui/queue_probe.h"
#include "automation/ui/real_keys.h"
#include "automation/ui/window_picture.h"
#include "automation/ui/window_stack.h"
#include "common/ui/popup_menu.h"
#include "platform/file_util.h"

namespace qrv {
namespace {

// The dialog templates' OK (1) and Cancel (2) are wx's stock ids here.
int ControlId(const std::string& text) {
  const int id = std::atoi(text.c_str());
  return id == 1 ? wxID_OK : id == 2 ? wxID_CANCEL : id;
}

void SendCommand(wxWindow& control, wxEventType type, int selection = -1) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  if (selection >= 0) event.SetInt(selection);
  control.GetEventHandler()->ProcessEvent(event);
}

void DumpControls(wxWindow& window, std::ostringstream& out) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->IsTopLevel()) continue;
    std::string kind, text;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
      kind = "edit";
      text = edit->GetValue().utf8_string();
    } else if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
      kind = "combo";
      text = combo->GetValue().utf8_string();
    } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      kind = "choice";
      text = choice->GetStringSelection().utf8_string();
    } else if (auto* list = dynamic_cast<wxListBox*>(child)) {
      kind = "list";
      text = list->GetStringSelection().utf8_string();
    } else if (auto* check = dynamic_cast<wxCheckBox*>(child)) {
      kind = "check";
      text = std::string(check->GetValue() ? "1 " : "0 ") + check->GetLabel().utf8_string();
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
      kind = "option";
      text = std::string(radio->GetValue() ? "1 " : "0 ") + radio->GetLabel().utf8_string();
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(child)) {
      kind = "toggle";
      text = std::string(toggle->GetValue() ? "1 " : "0 ") + toggle->GetLabel().utf8_string();
    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
      kind = "button";
      text = button->GetLabel().utf8_string();
    } else if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      kind = "label";
      text = label->GetLabel().utf8_string();
    }
    if (!kind.empty()) {
      out << child->GetId() << " " << kind << (child->IsEnabled() ? "" : " disabled")
          << (child->IsShown() ? "" : " hidden") << " " << text << "\n";
    }
    DumpControls(*child, out);
  }
}

void DialogDump(const std::string& path) {
  wxDialog* dialog = LastModalDialog();
  std::ostringstream out;
  if (!dialog) {
    out << "none\n";
  } else {
    out << "dialog " << dialog->GetTitle().utf8_string() << "\n";
    DumpControls(*dialog, out);
    SaveWindowPicture(*dialog, path + ".png");
  }
  const std::string text = out.str();
  platform::WriteFileAtomic(path, text.data(), text.size());
}

void DialogSet(const std::string& rest) {
  wxDialog* dialog = LastModalDialog();
  const std::size_t blank = rest.find(' ');
  const std::string text = blank == std::string::npos ? "" : rest.substr(blank + 1);
  wxWindow* control = dialog ? dialog->FindWindow(ControlId(rest.substr(0, blank))) : nullptr;
  const wxString value = wxString::FromUTF8(text);
  const int nth = text.size() > 1 && text[0] == '#' ? std::atoi(text.c_str() + 1) : -1;
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    edit->SetValue(value);  // sends the change event as typing does
  } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
    const int at = nth >= 0 ? nth : combo->FindString(value);
    if (at >= 0 && at < static_cast<int>(combo->GetCount())) {
      combo->SetSelection(at);
      SendCommand(*combo, wxEVT_COMBOBOX, at);
    } else {
      combo->SetValue(value);
    }
  } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
    const int at = nth >= 0 ? nth : choice->FindString(value);
    if (at < 0 || at >= static_cast<int>(choice->GetCount())) {
      std::fprintf(stderr, "test script: no entry %s\n", text.c_str());
      return;
    }
    choice->SetSelection(at);
    SendCommand(*choice, wxEVT_CHOICE, at);
  } else if (auto* list = dynamic_cast<wxListBox*>(control)) {
    const int at = nth >= 0 ? nth : list->FindString(value);
    if (at < 0 || at >= static_cast<int>(list->GetCount())) {
      std::fprintf(stderr, "test script: no entry %s\n", text.c_str());
      return;
    }
    list->SetSelection(at);
    SendCommand(*list, wxEVT_LISTBOX, at);
  } else if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
    check->SetValue(text == "1");
    SendCommand(*check, wxEVT_CHECKBOX, text == "1" ? 1 : 0);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    radio->SetValue(true);
    SendCommand(*radio, wxEVT_RADIOBUTTON, 1);
  } else if (auto* toggle = dynamic_cast<wxToggleButton*>(control)) {
    toggle->SetValue(text == "1");
    SendCommand(*toggle, wxEVT_TOGGLEBUTTON, text == "1" ? 1 : 0);
  } else {
    std::fprintf(stderr, "test script: no control to set: %s\n", rest.c_str());
  }
}

// "none": no modal dialog is open and no work holds the main window; else the modal dialog opened last has this id.
bool DialogOpen(const std::string& id) {
  wxDialog* dialog = LastModalDialog();
  // A progress window keeps the main window disabled while its work runs.
  wxWindow* top = wxTheApp->GetTopWindow();
  if (id == "none") return dialog == nullptr && (top == nullptr || top->IsEnabled());
  if (id == "busy") return top != nullptr && !top->IsEnabled();
  if (id == "any") return dialog != nullptr;
  return dialog != nullptr && dialog->GetId() == std::atoi(id.c_str());
}

// A top-level window shown with that title (a progress window's caption
// follows its bar).
bool WindowTitled(const std::string& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (window->IsShown() && window->GetLabel().utf8_string() == title) return true;
  }
  return false;
}

void DialogPress(const std::string& id) {
  wxDialog* dialog = LastModalDialog();
  wxWindow* button = dialog ? dialog->FindWindow(ControlId(id)) : nullptr;
  // A dialog that keeps the template's own ids 1 and 2 for OK and Cancel.
  if (!button && dialog) button = dialog->FindWindow(std::atoi(id.c_str()));
  if (!button) {
    std::fprintf(stderr, "test script: no button %s\n", id.c_str());
    return;
  }
  SendCommand(*button, wxEVT_BUTTON);
}

// A user's click through the display, near the control's right end: on a
// combo box or choice that is its button, which opens its list as only a
// real click does (the toolkit opens no list for a command event).
void DialogClick(const std::string& id) {
  wxDialog* dialog = LastModalDialog();
  wxWindow* control = dialog ? dialog->FindWindow(ControlId(id)) : nullptr;
  const wxSize size = control ? control->GetClientSize() : wxSize();
  if (!control || !explore::ClickAt(*control, wxPoint(size.x - size.y / 2, size.y / 2)))
    std::fprintf(stderr, "test script: no control %s to click on the screen\n", id.c_str());
}

// The open context menu's items, a line each, and its picture <path>.png;
// "none" without one.
void MenuDump(const std::string& path) {
  const explore::ShownPopupMenu menu = explore::PopupMenuShown();
  std::string text;
  for (const std::string& label : menu.labels) text += label + "\n";
  if (menu.labels.empty()) text = "none\n";
  else SaveScreenAreaPicture(menu.area, path + ".png");
  platform::WriteFileAtomic(path, text.data(), text.size());
}

// A context menu of two items on the main window, opened the one way every
// context menu of the programs opens; the script goes on once it has ended.
void ContextMenu() {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (!top) return;
  wxMenu menu;
  menu.Append(wxID_ANY, "One");
  menu.Append(wxID_ANY, "Two");
  PopupContextMenu(*top, menu, wxPoint(20, 20));
}

void Screenshot(const std::string& path) {
  if (wxWindow* top = wxTheApp->GetTopWindow()) SaveWindowPicture(*top, path);
}

class ScriptRunner {
 public:
  ScriptRunner(std::vector<std::string> lines, const ScriptHook::Commands& commands)
      : m_lines(std::move(lines)), m_commands(commands) {
    m_retry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScheduleNext(); });
  }

  void ScheduleNext() {
    wxTheApp->Bind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    wxWakeUpIdle();
  }

 private:
  void OnIdle(wxIdleEvent& event) {
    wxTheApp->Unbind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    event.Skip();
    RunNext();
  }

  void RunNext() {
    if (m_next >= m_lines.size()) return;
    // Work on the window's thread that holds keys and clicks aside (a
    // device's read without a progress window) is waited out: a line run
    // now would act in the middle of it, before the input it follows.
    if (explore::YieldHoldsInput()) {
      TryAgainLater();
      return;
    }
    const std::string line = m_lines[m_next];
    if ((line.rfind("waitfor ", 0) == 0 && !platform::FileExists(line.substr(8))) ||
        (line.rfind("waitdialog ", 0) == 0 && !DialogOpen(line.substr(11))) ||
        (line.rfind("waittitle ", 0) == 0 && !WindowTitled(line.substr(10))) ||
        (line == "waitmenu" && !explore::PopupMenuUp() && !MenuWaitOver())) {
      TryAgainLater();
      return;
    }
    m_menuWaitSince = 0;
    ++m_next;
    std::string command = line.substr(0, line.find(' '));
    std::string rest = line.size() > command.size() ? line.substr(command.size() + 1) : "";
    if (command == "screenshot") {
      Screenshot(rest);
    } else if (command == "dialog-dump") {
      DialogDump(rest);
    } else if (command == "dialog-set") {
      DialogSet(rest);
    } else if (command == "dialog-click") {
      DialogClick(rest);
    } else if (command == "dialog-press") {
      DialogPress(rest);
    } else if (command == "key" || command == "sendkey") {
      if (!PressKeys(rest, command == "key")) std::fprintf(stderr, "test script: bad keys %s\n", rest.c_str());
    } else if (command == "popup-dump") {
      MenuDump(rest);
    } else if (command == "queueprobe") {
      if (rest == "start") StartQueueProbe();
      else {
        const std::string report = QueueProbeReport() + "\n";
        platform::WriteFileAtomic(rest, report.data(), report.size());
      }
    } else if (command == "context-menu") {
      ContextMenu();
    } else if (command == "toolkit-assert") {
      wxFAIL_MSG(wxString::FromUTF8(rest));
    } else if (command == "stacking") {
      const std::size_t blank = rest.find(' ');
      WriteWindowStack(rest.substr(0, blank), blank == std::string::npos ? "" : rest.substr(blank + 1));
    } else if (auto it = m_commands.find(command); it != m_commands.end()) {
      it->second(rest);
    } else if (command != "waitfor" && command != "waitdialog" && command != "waittitle" &&
               command != "waitmenu") {
      std::fprintf(stderr, "test script: unknown command %s\n", command.c_str());
    }
    // Queued events (closing windows, menus) are handled before the next
    // line runs: the next line waits for the following idle turn.
    wxTheApp->CallAfter([this] { ScheduleNext(); });
  }

  // A line that waits is tried again a while later, from a timer: the event
  // loop serves the program meanwhile. (A sleep here held the loop 20 ms of
  // each turn while a line waited: all the program did meanwhile, such as an
  // input contract's walk that a "waitfor" waits out, ran only between them.)
  void TryAgainLater() { m_retry.StartOnce(kRetryMilliseconds); }

  // A menu that does not come up ends the wait after 10 s (the script goes
  // on and finds none), so a test of a key that opens nothing fails rather
  // than hangs.
  bool MenuWaitOver() {
    const wxLongLong now = wxGetLocalTimeMillis();
    if (m_menuWaitSince == 0) m_menuWaitSince = now;
    if (now - m_menuWaitSince < 10000) return false;
    std::fprintf(stderr, "test script: no menu came up\n");
    return true;
  }

  std::vector<std::string> m_lines;
  const ScriptHook::Commands& m_commands;
  std::size_t m_next = 0;
  wxLongLong m_menuWaitSince = 0;
  // For as long as the script's runner is there (the program's run).
  WindowManagerFocusStandIn m_focusStandIn;
  static constexpr int kRetryMilliseconds = 20;
  wxTimer m_retry;
};

}  // namespace

wxDialog* LastModalDialog() {
  wxDialog* found = nullptr;
  for (wxWindow* top : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(top);
    if (dialog && dialog->IsModal()) found = dialog;
  }
  return found;
}

void RunScript(const ScriptStart& start) {
  std::ifstream file(start.script);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  static std::unique_ptr<ScriptRunner> runner;
  runner = std::make_unique<ScriptRunner>(std::move(lines), *start.commands);
  runner->ScheduleNext();
}

}  // namespace qrv
