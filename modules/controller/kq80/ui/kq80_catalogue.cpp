/*
 * Builds KQ-80's page catalogue on the first call, from the family's shared Ethernet module pages
 * plus an IP Filter page, and gives each later caller the same object by reference.
 */
#include "modules/controller/kq80/ui/kq80_catalogue.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/kq80/core/kq80_pages.h"
#include "modules/controller/kq80/core/kq80_profile.h"
#include "modules/controller/ui/family_pages.h"

namespace kq80 {

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue =
      ctl::EthernetModuleCatalogue(kModuleName, kTypeCode)
          .Add<ctl::CModuleIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER);
  return catalogue;
}

}  // namespace kq80
