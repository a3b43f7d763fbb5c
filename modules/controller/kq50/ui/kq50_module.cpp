// KQ-50, the controller with a built-in Ethernet port: the family's
// document with KQ-50's profile and document core (no serial search), and
// the family's view with KQ-50's pages and catalogue.
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/page_table_view.h"
#include "modules/controller/kq50/core/kq50_document_core.h"
#include "modules/controller/kq50/core/kq50_page_set.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"

namespace kq50 {

class CKQ40Doc : public ctl::FamilyDocument {
 public:
  CKQ40Doc() : FamilyDocument(kq50::Profile()) {}

 protected:
  std::unique_ptr<ctl::FamilyDocumentCore> MakeFamilyCore(fw::DocumentServices services,
                                                          const fw::LinkFraming* serialFraming,
                                                          ctl::RunStatusPort* runStatus) override {
    return std::make_unique<DocumentCore>(Profile(), std::move(services), serialFraming, runStatus);
  }
};

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue = ctl::ControllerCatalogue(Profile(), kIpConfigChoices);
  return catalogue;
}

class CKQ40View : public fw::ui::PageTableView {
 public:
  CKQ40View() : PageTableView(kq50::PageRules(), kq50::Catalogue()) {}
};

}  // namespace kq50

QRV_DEVICE_MODULE_ENTRY(kq50::kModuleName, kq50::CKQ40Doc, kq50::CKQ40View)
