// Test-script commands of the editors the list views open:
//   editor <file>            write the open editor's controls, picture <file>.png
//   editortext <id> <text>   type a text into a field of the open editor
//   editorchoose <id> <n>    choose entry n of a list of the open editor (page n of a tab control)
//   editorpress <id>         press a button (1 OK, 2 Cancel, or a control id)
//   editorcommand <id> [<file>]  a menu command that opens an editor (as listcommand, later);
//                            <file> is written when the command has ended
// ("editorbacnet" is the program's own: editor_dialogs.cpp.)
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <sstream>

#include "brellix/ui/automation/brellix_script.h"
#include "brellix/ui/editors/form_dialog.h"
#include "automation/ui/window_picture.h"
#include "platform/file_util.h"

namespace blxui {

namespace {

// The editor on the screen: the top-level form dialog shown last.
FormDialog* OpenEditor() {
  FormDialog* found = nullptr;
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<FormDialog*>(top); dialog && dialog->IsShown()) found = dialog;
  return found;
}

// One line per control: id, kind, shown and enabled, value.
std::string DescribeEditor(FormDialog& dialog) {
  std::ostringstream out;
  out << "title " << dialog.GetTitle().ToStdString(wxConvUTF8) << "\n";
  wxWindowList all;
  std::vector<wxWindow*> pending(dialog.GetChildren().begin(), dialog.GetChildren().end());
  std::vector<wxWindow*> windows;
  while (!pending.empty()) {
    wxWindow* w = pending.front();
    pending.erase(pending.begin());
    windows.push_back(w);
    for (wxWindow* child : w->GetChildren()) pending.push_back(child);
  }
  for (wxWindow* w : windows) {
    const int id = w->GetId();
    if (id <= 0 || id >= wxID_LOWEST) continue;
    std::string value;
    if (auto* text = dynamic_cast<wxTextCtrl*>(w)) value = "text " + text->GetValue().ToStdString(wxConvUTF8);
    else if (auto* choice = dynamic_cast<wxChoice*>(w))
      value = "choice " + std::to_string(choice->GetSelection()) + " " +
              choice->GetStringSelection().ToStdString(wxConvUTF8);
    else if (auto* check = dynamic_cast<wxCheckBox*>(w)) value = std::string("check ") + (check->GetValue() ? "1" : "0");
    else value = "window";
    out << id << " " << (w->IsShown() ? "shown" : "hidden") << " " << (w->IsEnabled() ? "enabled" : "disabled")
        << " " << value << "\n";
  }
  return out.str();
}

}  // namespace

void AddEditorCommands(qrv::ScriptHook::Commands& commands, wxWindow* mainFrame) {
  commands["editorcommand"] = [mainFrame](const std::string& rest) {
    // As the menu sends it, but later: the editor it opens is modal.
    std::istringstream in(rest);
    int command = 0;
    std::string done;
    in >> command >> done;
    mainFrame->CallAfter([mainFrame, command, done] {
      wxCommandEvent event(wxEVT_MENU, command);
      event.SetEventObject(mainFrame);
      mainFrame->ProcessWindowEvent(event);
      // The script's lines run meanwhile (in the editor's and any progress
      // window's event loops); waitfor on this file waits for the end.
      if (!done.empty()) platform::WriteFileAtomic(done, "done\n", 5);
    });
  };
  commands["editor"] = [](const std::string& file) {
    FormDialog* dialog = OpenEditor();
    const std::string text = dialog ? DescribeEditor(*dialog) : std::string("none\n");
    platform::WriteFileAtomic(file, text.data(), text.size());
    if (dialog) qrv::SaveWindowPicture(*dialog, file + ".png");
  };
  commands["editortext"] = [](const std::string& rest) {
    FormDialog* dialog = OpenEditor();
    std::istringstream in(rest);
    int id = 0;
    in >> id;
    std::string text;
    std::getline(in >> std::ws, text);
    auto* field = dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)) : nullptr;
    if (field) field->ChangeValue(wxString::FromUTF8(text));
  };
  commands["editorchoose"] = [](const std::string& rest) {
    FormDialog* dialog = OpenEditor();
    int id = 0, entry = -1;
    std::istringstream(rest) >> id >> entry;
    // A tab control turns to that page.
    if (auto* book = dialog ? dynamic_cast<wxBookCtrlBase*>(dialog->FindWindow(id)) : nullptr) {
      if (entry >= 0 && static_cast<std::size_t>(entry) < book->GetPageCount())
        book->SetSelection(static_cast<std::size_t>(entry));
      return;
    }
    auto* choice = dialog ? dynamic_cast<wxChoice*>(dialog->FindWindow(id)) : nullptr;
    if (!choice) return;
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(entry);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
  };
  commands["editorpress"] = [](const std::string& rest) {
    FormDialog* dialog = OpenEditor();
    if (!dialog) return;
    const int id = std::atoi(rest.c_str());
    const int windowId = id == 1 ? wxID_OK : id == 2 ? wxID_CANCEL : id;
    // At once, so that the script's next line sees the result; ending the
    // modal run only lets it return once this turn is over.
    if (windowId == wxID_CANCEL) {
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      return;
    }
    wxCommandEvent event(wxEVT_BUTTON, windowId);
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
  };
}

}  // namespace blxui
