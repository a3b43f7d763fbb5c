// KQ-70, a controller's Ethernet communication module: the document on its
// own CRavlink link with KQ-70's core, and a view of five pages.
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/framework/ui/ravlink_module_document.h"
#include "modules/controller/core/template_document_core.h"
#include "modules/controller/kq70/core/kq70_pages.h"
#include "modules/controller/kq70/core/kq70_profile.h"
#include "modules/controller/kq70/ui/kq70_catalogue.h"

namespace kq70 {

class CKQ40Doc : public fw::ui::RavlinkCoreDocument<ctl::TemplateDocumentCore, &Profile> {};

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(PageRules(), Catalogue()) {}
};

}  // namespace kq70

QRV_DEVICE_MODULE_ENTRY(kq70::kModuleName, kq70::CKQ40Doc, kq70::CKQ40View)
