// KQ-T0: the smallest device module, to show what a new module consists of.
// It speaks the module configuration protocol to KQ-40 devices (type code
// 0x0405), reads blocks 0 and 6 and shows two pages of the framework.
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/pages/overview_page.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/module_document.h"
#include "modules/framework/ui/module_entry.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/page_table_view.h"

namespace sample {
namespace {

constexpr const char* kModuleName = "KQ-T0";
constexpr std::uint16_t kTypeCode = 0x0405;
enum PageDialog : int { IDD_OVERVIEW = 600, IDD_IP_FILTER = 605 };

// The profile: the module's blocks and which of them a node's firmware reads.
const fw::ModuleProfile& SampleProfile() {
  static const fw::ModuleProfile profile = [] {
    fw::ModuleProfile p;
    p.name = kModuleName;
    p.typeCode = kTypeCode;
    p.timing = {5, 100, 3000, 500, 2000};
    p.blocks = {{0, 64, 62}, {6, 72, 72}};
    p.readLists = {{0, {0, 6}}};
    return p;
  }();
  return profile;
}

// The page table and where each page comes from.
const std::vector<fw::PageRule> kPages{
    {{IDD_OVERVIEW, "Overview"}},
    {{IDD_IP_FILTER, "IP Filter"}},
};

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue()
          .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
              IDD_OVERVIEW,
              [](const fw::PageEntry&) { return std::make_unique<fw::COverViewDlg>(kModuleName, kTypeCode); })
          .Add<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(IDD_IP_FILTER);
  return catalogue;
}

// The document: one of the framework's three doors. ModuleDocument speaks
// over Zentlink; a module whose pages also poll over Modbus derives from
// fw::ui::ModbusModuleDocument, one that talks through its own CRavlink from
// fw::ui::RavlinkModuleDocument.
class SampleDoc : public fw::ui::ModuleDocument {
 public:
  SampleDoc() : ModuleDocument(SampleProfile()) {}
};

class SampleView : public fw::ui::PageTableView {
 public:
  SampleView() : PageTableView(kPages, Catalogue()) {}
};

}  // namespace
}  // namespace sample

QRV_DEVICE_MODULE_ENTRY(sample::kModuleName, sample::SampleDoc, sample::SampleView)
