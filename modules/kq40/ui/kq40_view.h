// The KQ-40 node view: the framework's view with KQ-40's page table.
#pragma once

#include "modules/framework/ui/page_table_view.h"

namespace kq40 {

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View();
};

}  // namespace kq40
