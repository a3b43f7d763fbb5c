// The KQ-40 node view: the framework's view with KQ-40's page set.
#pragma once

#include "modules/framework/ui/node_view.h"

namespace kq40 {

class CKQ40View : public fw::ui::NodeView {
 protected:
  std::vector<fw::ui::SheetPage> MakePages(fw::ModuleDocumentCore& core) override;
};

}  // namespace kq40
