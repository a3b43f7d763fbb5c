/*
 * Passes the module's page rules and page catalogue to the framework's view base.
 */
#include "modules/kq40/ui/kq40_view.h"

#include "modules/kq40/core/kq40_page_set.h"
#include "modules/kq40/ui/kq40_pages.h"

namespace kq40 {

CKQ40View::CKQ40View() : fw::ui::PageTableView(PageRules(), Catalogue()) {}

}  // namespace kq40
