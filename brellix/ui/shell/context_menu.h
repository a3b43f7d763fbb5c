// The one builder of the tree and list context menus from their data.
#pragma once

#include <wx/window.h>

#include <functional>

#include "brellix/core/services.h"
#include "brellix/core/shell/catalogue.h"
#include "brellix/core/shell/menus.h"

namespace blxui {

// Shows the tree menu of a menu kind at a point of the owner, which
// receives the chosen command; false when the kind has no menu. Paste is
// offered when the project's clipboard holds the kind's format. The
// entries are those of the project's family.
bool ShowTreeContextMenu(blx::Clipboard* clipboard, int family, const blx::shell::TextCatalogue& catalogue, int command,
                         wxWindow* owner, const wxPoint& point);
bool ShowListContextMenu(int family, const blx::shell::TextCatalogue& catalogue, int command, wxWindow* owner,
                         const wxPoint& point);

// Tests: when set, a menu is handed here (with its texts) instead of being shown.
using MenuInterceptor = std::function<void(const blx::shell::MenuEntries&, const std::vector<std::string>& texts)>;
MenuInterceptor& ContextMenuInterceptor();

}  // namespace blxui
