// A language bundle's texts put on wx menus and dialogs, for every program
// that ships bundles (common/core/text/language_bundle.h).
#pragma once

#include <functional>

#include "common/core/text/language_bundle.h"

class wxMenuBar;
class wxWindow;

namespace qrv {

// Replaces the menu texts the bundle translates: pop-up menus by their
// English label, items by command id (bundleId maps a window id to the id
// the bundle uses; identity when empty). Accelerators the bundle's text
// lacks are kept.
void ApplyBundleToMenus(wxMenuBar& menus, const LanguageBundle& bundle,
                        const std::function<int(int)>& bundleId = {});
// Replaces a dialog's caption and the texts of its controls (keyed by
// control id at any depth; the OK button is 1, Cancel 2) that the bundle
// has for dialogId.
void ApplyBundleToDialog(wxWindow& dialog, int dialogId, const LanguageBundle& bundle);

}  // namespace qrv
