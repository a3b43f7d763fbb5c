// The KQ-10 node view: the framework's view over KQ-10's page table, with
// the node number (high byte first) under each icon and a locked node's
// sheet opening on its Security page.
#pragma once

#include "modules/framework/ui/page_table_view.h"

namespace kq10 {

class CKQ10View : public fw::ui::PageTableView {
 public:
  CKQ10View();

 protected:
  std::size_t StartPage(fw::ModuleDocumentCore& core,
                        const std::vector<fw::ui::SheetPage>& pages) override;
  std::string NodeSubLabel(const fw::NodeRecord& node) const override;
};

}  // namespace kq10
