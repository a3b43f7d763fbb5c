// The KQ-20 node view: the framework's view with the node number (high byte
// first) under each icon, the page set of the card's firmware and drive, a
// locked card's sheet opening on Security, and the first card's sheet
// opened by itself after a start by another tool.
#pragma once

#include "modules/framework/ui/node_view.h"

namespace kq20 {

class CKQ20View : public fw::ui::NodeView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;

 protected:
  std::vector<fw::ui::SheetPage> MakePages(fw::ModuleDocumentCore& core) override;
  std::size_t StartPage(fw::ModuleDocumentCore& core,
                        const std::vector<fw::ui::SheetPage>& pages) override;
  std::string NodeSubLabel(const fw::NodeRecord& node) const override;
};

}  // namespace kq20
