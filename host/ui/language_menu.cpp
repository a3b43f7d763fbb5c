#include "host/ui/language_menu.h"

#include <wx/app.h>

#include <map>

#include "common/ui/language_texts.h"
#include "host/core/language.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/project_commands.h"
#include "platform/paths.h"

namespace qrv::host {
namespace {

// Commands that use wx's stock ids here carry their original numbers in
// the bundles.
int BundleCommandId(int id) {
  static const std::map<int, int> original = {
      {wxID_ABOUT, 57664},       {ID_APP_EXIT, 57665},
      {wxID_MDI_WINDOW_CASCADE, 57650}, {wxID_MDI_WINDOW_TILE_HORZ, 57651},
      {wxID_PRINT, 57607},       {wxID_PREVIEW, 57609},
      {ID_VIEW_STATUS_BAR, 59393},
  };
  auto it = original.find(id);
  return it == original.end() ? id : it->second;
}

void OnLanguageChosen(wxCommandEvent& event) {
  auto notice = HostLanguage().OnLanguageCommand(event.GetId());
  if (notice) ShowHostNotice(MainFrame(), *notice, wxOK | wxICON_INFORMATION);
}

}  // namespace

void AddLanguageMenuHook(MainFrameHooks& hooks) {
  hooks.buildLanguageMenu = [](CMainFrame& frame, wxMenu* languageMenu) {
    FillLanguageMenu(*languageMenu);
    // The list is read again whenever a menu opens, as bundles may come and
    // go, into the Language item of the bar now shown (the host's own or a
    // module window's).
    frame.Bind(wxEVT_MENU_OPEN, [&frame](wxMenuEvent& event) {
      wxMenuBar* menus = frame.GetMenuBar();
      wxMenuItem* item = menus ? menus->FindItem(ID_TOOLS_LANGUAGE) : nullptr;
      if (item && item->GetSubMenu()) FillLanguageMenu(*item->GetSubMenu());
      event.Skip();
    });
    frame.Bind(wxEVT_MENU, &OnLanguageChosen, ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST);
    // The menu bar is in place once the frame's construction has finished.
    frame.CallAfter([&frame] {
      if (wxMenuBar* menus = frame.GetMenuBar()) ApplyMenuTexts(*menus);
    });
  };
}

LanguageSupport& HostLanguage() {
  // Kept until the process ends: its bundle stays installed in the host
  // string table, which static destruction may already have torn down.
  static LanguageSupport* support = new LanguageSupport(platform::ProgramPath());
  return *support;
}

void ApplyMenuTexts(wxMenuBar& menus) {
  if (const LanguageBundle* bundle = HostLanguage().Satellite()) ApplyBundleToMenus(menus, *bundle, &BundleCommandId);
}

void ApplyDialogTexts(wxWindow& dialog, int dialogId) {
  if (const LanguageBundle* bundle = HostLanguage().Satellite()) ApplyBundleToDialog(dialog, dialogId, *bundle);
}

void FillLanguageMenu(wxMenu& menu) {
  const std::vector<LanguageMenuItem> items = HostLanguage().UpdateLanguageMenu();
  while (menu.GetMenuItemCount() > 0) menu.Destroy(menu.FindItemByPosition(0));
  bool anyChecked = false;
  for (const auto& item : items) anyChecked = anyChecked || item.checked;
  for (const auto& item : items) {
    const wxString label = wxString::FromUTF8(item.label);
    // A radio group always marks one item, so it is used only when one is current.
    if (anyChecked) {
      menu.AppendRadioItem(item.commandId, label)->Check(item.checked);
    } else {
      menu.Append(item.commandId, label);
    }
  }
}

}  // namespace qrv::host
