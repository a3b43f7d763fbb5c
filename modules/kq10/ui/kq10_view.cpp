#include "modules/kq10/ui/kq10_view.h"

#include <string>

#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_pages.h"
#include "modules/kq10/ui/kq10_sheet_pages.h"

namespace kq10 {

std::vector<fw::ui::SheetPage> CKQ10View::MakePages(fw::ModuleDocumentCore&) {
  std::vector<fw::ui::SheetPage> pages;
  for (const gw::PageEntry& entry : Pages()) pages.push_back(MakeSheetPage(entry));
  return pages;
}

std::size_t CKQ10View::StartPage(fw::ModuleDocumentCore& core,
                                 const std::vector<fw::ui::SheetPage>& pages) {
  // A locked node opens where the login is.
  if (!core.LoginRequired()) return 0;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].page->DialogId() == IDD_SECURITY) return i;
  return 0;
}

std::string CKQ10View::NodeSubLabel(const fw::NodeRecord& node) const {
  return std::to_string(NodeNumber(node.header));
}

}  // namespace kq10
