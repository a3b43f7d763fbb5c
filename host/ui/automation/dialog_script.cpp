// Test-script commands of the About box and the Language menu:
//   about-show <dump>      show the About box without blocking, write its texts
//                          and its client size beside the size its contents ask
//   about-close            close it again
//   language-dump <path>   the menu bar's labels and the Language submenu
#include <wx/menu.h>
#include <wx/sizer.h>

#include <string>

#include "host/core/about_info.h"
#include "host/core/host_paths.h"
#include "host/ui/about_dialog.h"
#include "host/ui/automation/host_script.h"
#include "host/ui/host_ids.h"
#include "host/ui/language_menu.h"
#include "host/ui/main_frame.h"
#include "platform/file_util.h"

namespace qrv::host {

void AddDialogCommands(ScriptHook::Commands& commands) {
  AddFrameCommand(commands, "about-show", [](CMainFrame& frame, const std::string& rest) {
    auto* dialog = new CAboutDlg(&frame, ReadAboutTexts(AboutIniPath()));
    dialog->Show();
    dialog->Update();
    std::string text = "caption=" + dialog->GetTitle().utf8_string() + "\n";
    for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_LINK, IDC_ABOUT_PRODUCT_ID}) {
      wxWindow* control = dialog->FindWindow(id);
      text += std::to_string(id) + "=" + (control ? control->GetLabel().utf8_string() : "<none>") + "\n";
    }
    // The room the box gives its contents, and the room they ask for.
    const wxSize client = dialog->GetClientSize();
    const wxSize content = dialog->GetSizer() ? dialog->GetSizer()->CalcMin() : wxSize();
    text += "client=" + std::to_string(client.x) + "x" + std::to_string(client.y) + "\n";
    text += "content=" + std::to_string(content.x) + "x" + std::to_string(content.y) + "\n";
    platform::WriteFileAtomic(rest, text.data(), text.size());
  });
  AddFrameCommand(commands, "about-close", [](CMainFrame&, const std::string&) {
    if (wxWindow* dialog = wxWindow::FindWindowById(IDD_ABOUTBOX)) dialog->Destroy();
  });
  AddFrameCommand(commands, "language-dump", [](CMainFrame& frame, const std::string& rest) {
    std::string text;
    wxMenuBar* menus = frame.GetMenuBar();
    for (size_t i = 0; menus && i < menus->GetMenuCount(); ++i) {
      text += "menu=" + menus->GetMenuLabel(i).utf8_string() + "\n";
    }
    if (wxMenuItem* item = menus ? menus->FindItem(ID_TOOLS_LANGUAGE) : nullptr) {
      text += "item=" + item->GetItemLabel().utf8_string() + "\n";
      FillLanguageMenu(*item->GetSubMenu());
      for (wxMenuItem* entry : item->GetSubMenu()->GetMenuItems()) {
        text += "language=" + entry->GetItemLabel().utf8_string() +
                (entry->IsChecked() ? " *" : "") + "\n";
      }
    }
    platform::WriteFileAtomic(rest, text.data(), text.size());
  });
}

}  // namespace qrv::host
