/*
 * Turns one page set entry into a sheet page: caption first, then the maker registered for its
 * dialog id supplies the page and its window function.
 */
#include "modules/framework/ui/page_catalogue.h"

#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/ui/module_language.h"

namespace fw::ui {

SheetPage PageCatalogue::MakeSheetPage(const fw::PageEntry& pageEntry) const {
  SheetPage sheetPage;
  sheetPage.caption = CurrentModuleLanguage().CaptionOr(pageEntry.dialogId, pageEntry.caption);
  const auto maker = m_makers.find(pageEntry.dialogId);
  if (maker != m_makers.end()) {
    maker->second(pageEntry, sheetPage);
  } else {
    // makePanel stays empty here, so PropertySheet::MakePanel falls back to a plain
    // SettingsPagePanel.
    sheetPage.page = std::make_unique<fw::PendingPage>(pageEntry.dialogId, pageEntry.caption,
                                                       pageEntry.allowedWhileLocked);
  }
  return sheetPage;
}

}  // namespace fw::ui
