// Brellix's language bundle: menus and dialog texts of Traditional (1028)
// or Simplified (2052) Chinese from BrellixCHT.lang or BrellixCHS.lang
// beside the program, where the original loaded its satellite library.
// English is built in; without the bundle the texts stay English.
#pragma once

#include <string>

#include "common/core/text/language_bundle.h"

class wxMenuBar;
class wxWindow;

namespace blxui {

// Loads the bundle of the language for the program at programPath; the
// English language, or a bundle that is missing or unreadable, loads none.
void LoadShellBundle(const std::string& programPath, int language);
const qrv::LanguageBundle* ShellBundle();
void ApplyMenuLanguage(wxMenuBar& menus);
void ApplyDialogLanguage(wxWindow& dialog, int dialogId);

}  // namespace blxui
