// The KQ-10 node view: the framework's view with the node number (high byte
// first) under each icon, KQ-10's nine pages, and a locked node's sheet
// opening on its Security page.
#pragma once

#include "modules/framework/ui/node_view.h"

namespace kq10 {

class CKQ10View : public fw::ui::NodeView {
 protected:
  std::vector<fw::ui::SheetPage> MakePages(fw::ModuleDocumentCore& core) override;
  std::size_t StartPage(fw::ModuleDocumentCore& core,
                        const std::vector<fw::ui::SheetPage>& pages) override;
  std::string NodeSubLabel(const fw::NodeRecord& node) const override;
};

}  // namespace kq10
