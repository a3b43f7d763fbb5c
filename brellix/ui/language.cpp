/*
 * Holds at most one language bundle for the whole process and lays its texts over menus and
 * dialogs. Loading fills or empties that slot. The apply functions read it at each call and change
 * nothing while it is empty, so load first.
 */
#include "brellix/ui/language.h"

#include <memory>
#include <optional>

#include "common/core/text/language_ids.h"
#include "brellix/ui/menu_item_id.h"
#include "common/ui/language_texts.h"

namespace blxui {
namespace {

std::unique_ptr<qrv::LanguageBundle>& Bundle() {
  static std::unique_ptr<qrv::LanguageBundle> bundle;
  return bundle;
}

}  // namespace

void LoadShellBundle(const std::string& programPath, int language) {
  // Emptied first, so an early return or failed load leaves none; pointers from ShellBundle die
  // here.
  Bundle().reset();
  if (language == qrv::kLangEnglishUS) return;
  const auto abbreviation = qrv::LanguageAbbreviation(static_cast<qrv::LangId>(language));
  if (!abbreviation) return;
  // The program's path without an extension, the abbreviation, ".lang".
  std::string stem = programPath;
  const std::size_t slash = stem.rfind('/');
  const std::size_t dot = stem.rfind('.');
  // Only a dot after the last slash counts: "/opt/app.d/brellix" stays whole, "/opt/brellix.exe"
  // loses ".exe".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.erase(dot);
  if (auto loaded = qrv::LanguageBundle::Load(stem + *abbreviation + ".lang")) {
    Bundle() = std::make_unique<qrv::LanguageBundle>(std::move(*loaded));
  }
}

const qrv::LanguageBundle* ShellBundle() { return Bundle().get(); }

// CommandOfMenuItem maps item ids back to commands, -7936 to 57600.
void ApplyMenuLanguage(wxMenuBar& menus) {
  // Items carry documented commands above wx's id range as their menu twins.
  if (const qrv::LanguageBundle* bundle = ShellBundle()) qrv::ApplyBundleToMenus(menus, *bundle, CommandOfMenuItem);
}

void ApplyDialogLanguage(wxWindow& dialog, int dialogId) {
  if (const qrv::LanguageBundle* bundle = ShellBundle()) qrv::ApplyBundleToDialog(dialog, dialogId, *bundle);
}

}  // namespace blxui
