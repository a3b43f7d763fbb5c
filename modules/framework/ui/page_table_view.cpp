/*
 * Selects the current node's pages by firmware number and device subtype, then has the catalogue
 * make each one.
 */
#include "modules/framework/ui/page_table_view.h"

namespace fw::ui {

std::vector<SheetPage> PageTableView::MakePages(fw::ModuleDocumentCore& core) {
  std::vector<SheetPage> pages;
  fw::NodeTable& nodes = core.Nodes();
  const fw::NodeRecord* node = nodes.Current();
  // Without a current node the list stays empty.
  if (!node) return pages;
  const fw::PageNode which{nodes.FirmwareNumberOf(nodes.CurrentIndex()), node->header.DeviceSubtype()};
  for (const fw::PageEntry& pageEntry : fw::PageSet(m_pages, which))
    pages.push_back(m_catalogue.MakeSheetPage(pageEntry));
  return pages;
}

}  // namespace fw::ui
