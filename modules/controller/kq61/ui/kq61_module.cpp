// KQ-61: the family's document and view with KQ-61's profile and KQ-60's
// pages (RTU Mapping from firmware 1.60).
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/kq61/core/kq61_profile.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"

namespace kq61 {

class CKQ40Doc : public ctl::FamilyDocument {
 public:
  CKQ40Doc() : FamilyDocument(kq61::Profile()) {}
};

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue = ctl::ControllerCatalogue(Profile(), kIpConfigChoices);
  return catalogue;
}

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(ctl::RtuFromFirmwarePageRules(), kq61::Catalogue()) {}
};

}  // namespace kq61

QRV_DEVICE_MODULE_ENTRY(kq61::kModuleName, kq61::CKQ40Doc, kq61::CKQ40View)
