// The KQ-90 node view (CQRVDllView): the framework's drawing, click and
// Refresh; a double click starts Brellix for the node instead of opening
// a property sheet.
#pragma once

#include "modules/framework/ui/node_view.h"

namespace kq90 {

class CQRVDllView : public fw::ui::NodeView {
 public:
  void OpenNode(int index) override;

 protected:
  std::vector<fw::ui::SheetPage> MakePages(fw::ModuleDocumentCore&) override { return {}; }
};

}  // namespace kq90
