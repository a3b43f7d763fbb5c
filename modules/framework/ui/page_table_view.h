// The node view of a module that states its pages as a table: the sheet of
// the current node shows the table's pages for its firmware and subtype,
// made from the module's catalogue.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/ui/node_view.h"
#include "modules/framework/ui/page_catalogue.h"

namespace fw::ui {

class PageTableView : public NodeView {
 public:
  PageTableView(const std::vector<fw::PageRule>& pages, const PageCatalogue& catalogue)
      : m_pages(pages), m_catalogue(catalogue) {}

 protected:
  std::vector<SheetPage> MakePages(fw::ModuleDocumentCore& core) override;

 private:
  const std::vector<fw::PageRule>& m_pages;
  const PageCatalogue& m_catalogue;
};

}  // namespace fw::ui
