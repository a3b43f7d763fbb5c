// KQ-60: the family's document and view with KQ-60's profile and pages
// (RTU Mapping from firmware 1.60).
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/core/family_profile.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"

namespace kq60 {

class CKQ40Doc : public ctl::FamilyDocument {
 public:
  CKQ40Doc() : FamilyDocument(ctl::Kq60Profile()) {}
};

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(ctl::Kq60PageRules(), ctl::Kq60Catalogue()) {}
};

}  // namespace kq60

QRV_DEVICE_MODULE_ENTRY(ctl::kKq60Name, kq60::CKQ40Doc, kq60::CKQ40View)
