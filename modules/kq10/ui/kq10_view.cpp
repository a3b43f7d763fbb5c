/*
 * Joins the KQ-10 page table to its catalogue, picks the sheet's first page and labels the nodes.
 */
#include "modules/kq10/ui/kq10_view.h"

#include <string>

#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_pages.h"
#include "modules/kq10/ui/kq10_sheet_pages.h"

namespace kq10 {

CKQ10View::CKQ10View() : PageTableView(PageTable(), ui::Catalogue()) {}

std::size_t CKQ10View::StartPage(fw::ModuleDocumentCore& core,
                                 const std::vector<fw::ui::SheetPage>& pages) {
  // A locked node opens where the login is.
  if (!core.LoginRequired()) return 0;
  // The result is a position in pages, not a dialog id.
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].page->DialogId() == IDD_SECURITY) return i;
  // Without a Security page the sheet opens on its first page.
  return 0;
}

std::string CKQ10View::NodeSubLabel(const fw::NodeRecord& node) const {
  return std::to_string(NodeNumber(node.header));
}

}  // namespace kq10
