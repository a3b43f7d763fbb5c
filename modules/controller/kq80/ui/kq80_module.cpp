// KQ-80, the servo drives' network interface: the document on its own
// CRavlink link with KQ-80's core, and a view of four pages.
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/framework/ui/ravlink_module_document.h"
#include "modules/controller/kq80/core/kq80_document_core.h"
#include "modules/controller/kq80/core/kq80_pages.h"
#include "modules/controller/kq80/core/kq80_profile.h"
#include "modules/controller/kq80/ui/kq80_catalogue.h"

namespace kq80 {

class CKQ40Doc : public fw::ui::RavlinkCoreDocument<DocumentCore, &Profile> {};

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(PageRules(), Catalogue()) {}
};

}  // namespace kq80

QRV_DEVICE_MODULE_ENTRY(kq80::kModuleName, kq80::CKQ40Doc, kq80::CKQ40View)
