// A module's pages by dialog id: for each, how its page object is made and
// which window shows it. A module builds its catalogue once; the sheet asks
// it for the entries of a node's page set. A dialog the catalogue does not
// know shows as an empty page with its caption.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/ui/property_sheet.h"

namespace fw::ui {

// Every Add names the page first and its window second.
class PageCatalogue {
 public:
  // Page made by makePage(entry), shown by Panel over it as a PanelPage.
  template <class PanelPage, class Panel, class MakePage>
  PageCatalogue& Add(int dialogId, MakePage makePage) {
    static_assert(std::is_base_of_v<fw::SettingsPage, PanelPage>, "the page comes first");
    static_assert(std::is_base_of_v<wxWindow, Panel>, "its window comes second");
    m_makers[dialogId] = [makePage](const fw::PageEntry& pageEntry, SheetPage& sheetPage) {
      sheetPage.page = makePage(pageEntry);
      sheetPage.makePanel = [](wxWindow* parent, fw::SettingsPage& page, PropertySheet& sheet) {
        return new Panel(parent, static_cast<PanelPage&>(page), sheet);
      };
    };
    return *this;
  }
  // Page made without arguments, shown by Panel.
  template <class Page, class Panel, class PanelPage = Page>
  PageCatalogue& Add(int dialogId) {
    static_assert(std::is_base_of_v<PanelPage, Page>, "the page is shown as one of its bases");
    return Add<PanelPage, Panel>(dialogId,
                                 [](const fw::PageEntry&) { return std::make_unique<Page>(); });
  }

  // The page of makerId made under another dialog id: a module that numbers
  // a shared page its own way (its language bundle names it by that id).
  PageCatalogue& Alias(int dialogId, int makerId) {
    const auto maker = m_makers.find(makerId);
    if (maker != m_makers.end()) m_makers[dialogId] = maker->second;
    return *this;
  }

  // The page and its window for one entry of a page set; the tab caption is
  // the module language's caption of the dialog.
  SheetPage MakeSheetPage(const fw::PageEntry& pageEntry) const;

 private:
  std::map<int, std::function<void(const fw::PageEntry&, SheetPage&)>> m_makers;
};

}  // namespace fw::ui
