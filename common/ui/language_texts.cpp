/*
 * Puts a language bundle's texts on existing menus and windows, and leaves a label alone where the
 * bundle has no text for it. Menu items and controls are found by id, but top menus and submenus
 * by their current title, so those titles must still be the bundle's keys when this runs.
 */
#include "common/ui/language_texts.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <string>

namespace qrv {
namespace {

// The bundle's text, keeping the item's accelerator when the text has none.
wxString TranslatedLabel(const std::string& text, const wxString& current) {
  wxString label = wxString::FromUTF8(text);
  const int tab = current.Find('\t');
  // "Open\tCtrl+O" with the text "Apri" becomes "Apri\tCtrl+O"; a text with its own tab replaces
  // both parts.
  if (label.Find('\t') == wxNOT_FOUND && tab != wxNOT_FOUND) label += current.Mid(tab);
  return label;
}

void ApplyToMenu(wxMenu& menu, const LanguageBundle& bundle, const std::function<int(int)>& bundleId) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const wxString current = item->GetItemLabel();
    std::optional<std::string> text;
    if (item->IsSubMenu()) {
      ApplyToMenu(*item->GetSubMenu(), bundle, bundleId);
      text = bundle.MenuText(current.BeforeFirst('\t').utf8_string());
    }
    const int id = bundleId ? bundleId(item->GetId()) : item->GetId();
    // A submenu whose title found nothing falls back to its id here.
    if (!text) text = bundle.MenuText(std::to_string(id));
    if (text) item->SetItemLabel(TranslatedLabel(*text, current));
  }
}

void ApplyToControls(wxWindow& parent, int dialogId, const LanguageBundle& bundle) {
  for (wxWindow* child : parent.GetChildren()) {
    if (child->IsTopLevel()) continue;
    // The toolkit's OK and Cancel ids are looked up as 1 and 2.
    const int id = child->GetId() == wxID_OK ? 1 : child->GetId() == wxID_CANCEL ? 2 : child->GetId();
    // Ids the toolkit generates are negative and can't name a bundle text.
    if (id > 0) {
      if (auto text = bundle.DialogText(dialogId, std::to_string(id))) child->SetLabel(wxString::FromUTF8(*text));
    }
    // Controls nested in panels share the dialog's id.
    ApplyToControls(*child, dialogId, bundle);
  }
}

}  // namespace

void ApplyBundleToMenus(wxMenuBar& menus, const LanguageBundle& bundle, const std::function<int(int)>& bundleId) {
  for (size_t i = 0; i < menus.GetMenuCount(); ++i) {
    ApplyToMenu(*menus.GetMenu(i), bundle, bundleId);
    if (auto text = bundle.MenuText(menus.GetMenuLabel(i).utf8_string())) {
      menus.SetMenuLabel(i, wxString::FromUTF8(*text));
    }
  }
}

void ApplyBundleToDialog(wxWindow& dialog, int dialogId, const LanguageBundle& bundle) {
  if (auto caption = bundle.DialogText(dialogId, "Caption")) dialog.SetLabel(wxString::FromUTF8(*caption));
  ApplyToControls(dialog, dialogId, bundle);
}

}  // namespace qrv
