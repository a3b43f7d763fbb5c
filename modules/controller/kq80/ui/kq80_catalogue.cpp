#include "modules/controller/kq80/ui/kq80_catalogue.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/controller/core/basic_page.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/kq80/core/kq80_pages.h"
#include "modules/controller/core/kq80_profile.h"
#include "modules/controller/ui/module_basic_panel.h"

namespace kq80 {

namespace {

fw::ui::PageCatalogue MakeCatalogue() {
  return fw::ui::PageCatalogue()
      .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
          IDD_OVERVIEW,
          [](const fw::PageEntry&) { return std::make_unique<fw::COverViewDlg>(kModuleName, kTypeCode); })
      // Static and DHCP only.
      .Add<kq50::CBasicDlg, kq50::CModuleBasicPanel>(
          IDD_BASIC, [](const fw::PageEntry&) { return std::make_unique<kq50::CBasicDlg>(2); })
      .Add<kq50::CModuleIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER)
      .Add<kq50::CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
}

}  // namespace

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue = MakeCatalogue();
  return catalogue;
}

}  // namespace kq80
