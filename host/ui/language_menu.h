// The host's language on screen: the bundle chosen at start-up, its texts
// put on the menus and dialogs, and the Language submenu of Tools.
#pragma once

#include <wx/menu.h>

namespace qrv::host {

class LanguageSupport;

// The process's language support, for the program beside it.
LanguageSupport& HostLanguage();

// Replaces menu texts that the loaded bundle translates: pop-up menus by
// their English label, items by command id. Accelerators are kept.
void ApplyMenuTexts(wxMenuBar& menus);
// Replaces a dialog's caption and control texts (keyed by control id; the
// OK button is 1, Cancel 2) that the bundle has for dialogId.
void ApplyDialogTexts(wxWindow& dialog, int dialogId);

// Fills the Language submenu: one radio item per installed language, the
// current one marked.
void FillLanguageMenu(wxMenu& menu);

}  // namespace qrv::host
