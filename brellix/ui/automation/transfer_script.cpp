// Test-script commands for the transfer dialogs (Communication Setting, IP
// List, Select Module, BLX Download List, BLX Module Information, Edit and
// BLX Edit), on the modal dialog opened last. Their control ids are the
// templates' own, so OK is 1 and Cancel 2 as they stand:
//   windump <file>          every control: "<id> <kind> shown|hidden
//                           enabled|disabled <value>", lists with their
//                           entries, label colours, toggle states, the rows
//                           of a grid; a picture of the dialog in <file>.png
//   winpress <id>           press a button or toggle a picture button, at once
//   winpost <id>            the same from the event loop, for a button whose
//                           own modal dialog must not hold the script's turn
//   winip <id> <a.b.c.d>    type an address into an IP address control
//   commspeed setup|detect  the hidden speed setup (1065) and the detection
//                           (1062) of Communication Setting, on its project's link
#include "brellix/ui/automation/brellix_script.h"
#include "automation/ui/script_runner.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "brellix/ui/editors/comm_set_dlg.h"
#include "brellix/ui/views/xlist.h"
#include "common/ui/color_controls.h"
#include "common/ui/ip_address_ctrl.h"
#include "automation/ui/window_picture.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

std::string Colour6(const wxColour& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.Red(), c.Green(), c.Blue());
  return text;
}

std::string Joined(const wxArrayString& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "|" : "") + entries[i].utf8_string();
  return out;
}

// A picture whose middle is red: the lamp of an error row.
bool RedInTheMiddle(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return false;
  const wxImage image = bitmap.ConvertToImage();
  const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
  return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

void DumpTransferControls(wxWindow& window, std::ostringstream& out) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->IsTopLevel()) continue;
    const int id = child->GetId();
    std::string value;
    bool inside = true;
    if (auto* colour = dynamic_cast<qrv::CColorEdit*>(child)) {
      value = "edit " + colour->GetValue().utf8_string() + " colour " + Colour6(colour->GetTextColor());
    } else if (auto* coloured = dynamic_cast<qrv::CColorStatic*>(child)) {
      value = "label " + coloured->GetLabel().utf8_string() + " colour " + Colour6(coloured->GetTextColor());
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
      value = "edit " + edit->GetValue().utf8_string();
    } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      value = "choice " + std::to_string(choice->GetSelection()) + " " + Joined(choice->GetStrings());
    } else if (auto* list = dynamic_cast<wxListBox*>(child)) {
      value = "list " + std::to_string(list->GetSelection()) + " " + Joined(list->GetStrings());
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(child)) {
      value = std::string("toggle ") + (toggle->GetValue() ? "1" : "0");
    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
      value = "button " + button->GetLabel().utf8_string();
    } else if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) {
      value = std::string("picture") + (RedInTheMiddle(picture->GetBitmap()) ? " red" : "");
    } else if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      value = "label " + label->GetLabel().utf8_string();
    } else if (auto* address = dynamic_cast<qrv::IPAddressCtrl*>(child)) {
      value = "ip " + address->GetText().utf8_string();
      inside = false;
    } else if (auto* grid = dynamic_cast<XList*>(child)) {
      value = "grid " + std::to_string(grid->GetNumberRows());
      for (int r = 0; r < grid->GetNumberRows(); ++r) {
        value += "\n" + std::to_string(id) + " row " + std::to_string(r) + " ";
        for (int c = 0; c < grid->GetNumberCols(); ++c) value += (c ? "|" : "") + grid->GetCellValue(r, c).utf8_string();
      }
      inside = false;
    }
    if (id > 0 && !value.empty()) {
      // "<kind> <rest>": the state goes between them.
      const std::size_t blank = std::min(value.find(' '), value.size());
      out << id << " " << value.substr(0, blank) << " " << (child->IsShown() ? "shown" : "hidden") << " "
          << (child->IsEnabled() ? "enabled" : "disabled") << value.substr(blank) << "\n";
    }
    if (inside) DumpTransferControls(*child, out);
  }
}

void WindowDump(const std::string& file) {
  wxDialog* dialog = qrv::LastModalDialog();
  std::ostringstream out;
  if (dialog == nullptr) {
    out << "none\n";
  } else {
    out << "dialog " << dialog->GetId() << " " << dialog->GetTitle().utf8_string() << "\n";
    DumpTransferControls(*dialog, out);
    qrv::SaveWindowPicture(*dialog, file + ".png");
  }
  const std::string text = out.str();
  platform::WriteFileAtomic(file, text.data(), text.size());
}

void WindowPress(const std::string& idText) {
  wxDialog* dialog = qrv::LastModalDialog();
  wxWindow* control = dialog ? dialog->FindWindow(std::atoi(idText.c_str())) : nullptr;
  if (control != nullptr && (!control->IsEnabled() || !control->IsShown())) {
    // Out of a user's reach.
    std::fprintf(stderr, "test script: button %s cannot be pressed\n", idText.c_str());
    return;
  }
  if (auto* toggle = dynamic_cast<wxToggleButton*>(control)) {
    // As a click does: the state flips, then the handler hears of it.
    toggle->SetValue(!toggle->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
    event.SetInt(toggle->GetValue() ? 1 : 0);
    event.SetEventObject(toggle);
    toggle->GetEventHandler()->ProcessEvent(event);
  } else if (auto* button = dynamic_cast<wxButton*>(control)) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  } else {
    std::fprintf(stderr, "test script: no button %s\n", idText.c_str());
  }
}

}  // namespace

void AddTransferCommands(qrv::ScriptHook::Commands& commands) {
  commands["windump"] = WindowDump;
  commands["winpress"] = WindowPress;
  commands["winpost"] = [](const std::string& id) { wxTheApp->CallAfter([id] { WindowPress(id); }); };
  commands["winip"] = [](const std::string& rest) {
    std::istringstream in(rest);
    int id = 0;
    std::string dotted;
    in >> id >> dotted;
    wxDialog* dialog = qrv::LastModalDialog();
    auto* address = dialog ? dynamic_cast<qrv::IPAddressCtrl*>(dialog->FindWindow(id)) : nullptr;
    if (address == nullptr) {
      std::fprintf(stderr, "test script: no address control %d\n", id);
      return;
    }
    address->SetText(wxString::FromUTF8(dotted));
    // A changed field, as typing reports it.
    wxCommandEvent event(wxEVT_TEXT, id);
    event.SetEventObject(address);
    address->GetEventHandler()->ProcessEvent(event);
  };
  commands["commspeed"] = [](const std::string& what) {
    auto* window = dynamic_cast<CommSetWindow*>(qrv::LastModalDialog());
    if (window == nullptr) {
      std::fprintf(stderr, "test script: no Communication Setting open\n");
      return;
    }
    if (what == "setup") window->PressSpeedSetup();
    else if (what == "detect") window->PressDetect();
    else std::fprintf(stderr, "test script: commspeed %s\n", what.c_str());
  };
}

}  // namespace blxui
