#include "modules/controller/kq70/ui/kq70_catalogue.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/controller/core/basic_page.h"
#include "modules/controller/kq70/core/kq70_pages.h"
#include "modules/controller/core/kq70_profile.h"
#include "modules/controller/kq70/ui/kq70_data_exchange_panel.h"
#include "modules/controller/ui/module_basic_panel.h"

namespace kq70 {

namespace {

fw::ui::PageCatalogue MakeCatalogue() {
  return fw::ui::PageCatalogue()
      .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
          IDD_OVERVIEW,
          [](const fw::PageEntry&) { return std::make_unique<fw::COverViewDlg>(kModuleName, kTypeCode); })
      // KQ-80's Basic: Static and DHCP, no run-state note.
      .Add<kq50::CBasicDlg, kq50::CModuleBasicPanel>(
          IDD_BASIC, [](const fw::PageEntry&) { return std::make_unique<kq50::CBasicDlg>(2); })
      .Add<CDataExch1Dlg, CDataExch1Panel, CDataExch1Dlg>(IDD_DATA_EXCHANGE)
      .Add<CIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER)
      .Add<kq50::CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
}

}  // namespace

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue = MakeCatalogue();
  return catalogue;
}

}  // namespace kq70
