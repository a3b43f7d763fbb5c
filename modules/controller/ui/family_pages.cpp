/*
 * Pairs each dialog id with the page object and the window that serve it, for controllers and for
 * Ethernet modules. The catalogues hold factories, not pages: a page object is made when its
 * factory runs, so whatever a factory needs is captured by value. Each function returns a new
 * catalogue that the caller can extend with further Add calls.
 */
#include "modules/controller/ui/family_pages.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/rtu_mapping_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/controller/core/family_page_set.h"
#include "modules/controller/core/basic_page.h"
#include "modules/controller/core/family_page_variants.h"
#include "modules/controller/ui/basic_panel.h"
#include "modules/controller/ui/data_exchange_panel.h"
#include "modules/controller/ui/module_basic_panel.h"
#include "modules/controller/ui/ntp_panel.h"

namespace ctl {

fw::ui::PageCatalogue ControllerCatalogue(const fw::ModuleProfile& profile, int ipConfigChoices) {
  // The name is copied into a string and the type code by value, so the Overview factory does not
  // depend on the profile after this function returns.
  const std::string name = profile.name;
  const std::uint16_t typeCode = profile.typeCode;
  return fw::ui::PageCatalogue()
      .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
          IDD_OVERVIEW,
          [name, typeCode](const fw::PageEntry&) {
            return std::make_unique<fw::COverViewDlg>(name, typeCode);
          })
      .Add<CBasicDlg, CBasicPanel>(IDD_BASIC,
                                   [ipConfigChoices](const fw::PageEntry&) {
                                     return std::make_unique<CBasicDlg>(ipConfigChoices);
                                   })
      .Add<CDataExch1Dlg, CDataExch1Panel, CDataExch1Dlg>(IDD_DATA_EXCHANGE)
      .Add<CNTPDlg, CNTPPanel>(IDD_NTP)
      .Add<fw::CRTUDlg, fw::ui::CRTUPanel>(IDD_RTU_MAPPING,
                                           [](const fw::PageEntry&) {
                                             // CRTUDlg is constructed with its dialog id, which
                                             // this factory supplies.
                                             return std::make_unique<fw::CRTUDlg>(IDD_RTU_MAPPING);
                                           })
      .Add<CIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER)
      .Add<CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
}

// The Overview factory captures the name as a pointer, not as a copied string, so the text must
// last as long as the catalogue can still make pages. Basic is fixed at 2 IP choices, which leaves
// BOOTP out.
fw::ui::PageCatalogue EthernetModuleCatalogue(const char* name, std::uint16_t typeCode) {
  return fw::ui::PageCatalogue()
      .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
          IDD_OVERVIEW,
          [name, typeCode](const fw::PageEntry&) {
            return std::make_unique<fw::COverViewDlg>(name, typeCode);
          })
      .Add<CBasicDlg, CModuleBasicPanel>(
          IDD_BASIC, [](const fw::PageEntry&) { return std::make_unique<CBasicDlg>(2); })
      .Add<CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
}

}  // namespace ctl
