// KQ-60: the family's document and view with KQ-60's profile and pages
// (RTU Mapping from firmware 1.60).
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"

namespace kq60 {

class CKQ40Doc : public ctl::FamilyDocument {
 public:
  CKQ40Doc() : FamilyDocument(kq60::Profile()) {}
};

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue = ctl::ControllerCatalogue(Profile(), kIpConfigChoices);
  return catalogue;
}

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(ctl::RtuFromFirmwarePageRules(), kq60::Catalogue()) {}
};

}  // namespace kq60

QRV_DEVICE_MODULE_ENTRY(kq60::kModuleName, kq60::CKQ40Doc, kq60::CKQ40View)
