/*
 * Turns menu entries into a popup at a point of the owner window. Both public functions only
 * choose the entries; Show resolves the texts, then passes them to the interceptor if one is set,
 * or else builds and pops up the menu.
 */
#include "brellix/ui/menu_item_id.h"
#include "brellix/ui/shell/context_menu.h"
#include "common/ui/popup_menu.h"

#include <wx/menu.h>

namespace blxui {
namespace {

bool Show(const blx::shell::MenuEntries& entries, const blx::shell::TextCatalogue& catalogue,
          wxWindow* owner, const wxPoint& point) {
  if (entries.empty()) return false;
  std::vector<std::string> texts;
  // One text per entry, separators included, so texts[i] belongs to entries[i] below.
  for (const auto& e : entries) texts.push_back(e.IsSeparator() ? "-" : catalogue.UiTextOr(e.uiTextId, e.fallback));
  if (ContextMenuInterceptor()) {
    ContextMenuInterceptor()(entries, texts);
    return true;
  }
  wxMenu menu;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // CBrellixApp::FilterEvent turns the item id back into the command before the owner's handlers
    // see it.
    if (entries[i].IsSeparator()) menu.AppendSeparator();
    else menu.Append(MenuItemId(entries[i].command), wxString::FromUTF8(texts[i]));
  }
  qrv::PopupContextMenu(*owner, menu, point);
  return true;
}

}  // namespace

MenuInterceptor& ContextMenuInterceptor() {
  static MenuInterceptor interceptor;
  return interceptor;
}

bool ShowTreeContextMenu(blx::Clipboard* clipboard, int family, const blx::shell::TextCatalogue& catalogue, int command,
                         wxWindow* owner, const wxPoint& point) {
  std::string format = blx::shell::TreeMenuClipboardFormat(command);
  // An empty format or a null clipboard counts as no clip, and the clipboard is then not asked.
  bool hasClip = !format.empty() && clipboard && clipboard->GetData(format).has_value();
  return Show(blx::shell::TreeContextMenu(command, family, hasClip), catalogue, owner, point);
}

bool ShowListContextMenu(int family, const blx::shell::TextCatalogue& catalogue, int command, wxWindow* owner,
                         const wxPoint& point) {
  return Show(blx::shell::ListContextMenu(command, family), catalogue, owner, point);
}

}  // namespace blxui
