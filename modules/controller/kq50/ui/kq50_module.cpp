// KQ-50, the controller with a built-in Ethernet port: the family's
// document and view with KQ-50's profile, pages and catalogue.
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/core/family_profile.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"

namespace kq50 {

class CKQ40Doc : public ctl::FamilyDocument {
 public:
  CKQ40Doc() : FamilyDocument(ctl::Kq50Profile()) {}
};

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(ctl::Kq50PageRules(), ctl::Kq50Catalogue()) {}
};

}  // namespace kq50

QRV_DEVICE_MODULE_ENTRY(ctl::kKq50Name, kq50::CKQ40Doc, kq50::CKQ40View)
