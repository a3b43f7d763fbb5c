/*
 * Ties each KQ-10 dialog id to the page class and the panel class that belong together. An entry
 * may carry a factory where the page object needs an argument or some setting up before use.
 */
#include "modules/kq10/ui/kq10_sheet_pages.h"

#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/ui/clock_panel.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/kq10/core/kq10_pages.h"
#include "platform/paths.h"
#include "modules/kq10/ui/basic_panel.h"
#include "modules/kq10/ui/extensions_panel.h"
#include "modules/kq10/ui/gateway_panel.h"
#include "modules/kq10/ui/io_monitor_panel.h"
#include "modules/kq10/ui/overview_panel.h"
#include "modules/kq10/ui/smart_plc_panel.h"

namespace kq10::ui {

// The catalogue is built on the first call and the same object is returned from then on, so
// callers may keep the reference. The security entry is registered with fw::CSecurityDlg, but its
// factory makes the fw::gateway variant.
const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue()
          .Add<COverViewDlg, COverViewPanel>(IDD_OVERVIEW)
          .Add<CBasicDlg, CBasicPanel>(IDD_BASIC)
          .Add<fw::CRTCDlg, fw::ui::CRTCPanel>(IDD_RTU_CLOCK, fw::ui::MakeClockPage)
          .Add<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(
              IDD_IP_FILTER,
              [](const fw::PageEntry&) { return std::make_unique<fw::CIPFilterDlg>(IDD_IP_FILTER); })
          .Add<CSmartPLCDlg, CSmartPLCPanel>(IDD_SMART_PLC)
          .Add<CGatewayDlg, CGatewayPanel>(IDD_GATEWAY)
          .Add<CExtensionsDlg, CExtensionsPanel>(
              IDD_ANALOG_MODULES,
              [](const fw::PageEntry&) {
                // The EDS folder beside the program, never the current folder.
                auto page = std::make_unique<CExtensionsDlg>();
                // The source is set before the page is handed over. The language is read each time
                // a page is made, not once with the catalogue.
                page->SetEdsSource(platform::ProgramFolder(), fw::ui::ReadModuleLanguageId());
                return page;
              })
          .Add<CIOMonitorDlg, CIOMonitorPanel>(IDD_IO_MONITOR)
          .Add<fw::CSecurityDlg, fw::ui::CSecurityPanel>(
              IDD_SECURITY,
              [](const fw::PageEntry&) { return std::make_unique<fw::gateway::CSecurityDlg>(IDD_SECURITY); });
  return catalogue;
}

}  // namespace kq10::ui
