/*
 * Maps page ids of a gateway's sheet to a page class, its panel class and, where the page needs
 * arguments, a factory. A factory for a page that differs between variants reads the limits
 * carried by the page entry and falls back to the family's defaults when there are none, so one
 * catalogue serves them all. The panels later read these settings from the page, not from the
 * entry.
 */
#include "modules/gateway/ui/gateway_pages.h"

#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/ui/clock_panel.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/overview_page.h"
#include "modules/gateway/core/variant_limits.h"
#include "modules/gateway/ui/basic_panel.h"
#include "modules/gateway/ui/device_monitor_host_panel.h"
#include "modules/gateway/ui/mail_panel.h"
#include "modules/gateway/ui/overview_panel.h"
#include "modules/gateway/ui/relay_panel.h"
#include "modules/gateway/ui/serial_monitor_panel.h"
#include "modules/gateway/ui/user_define_panel.h"

namespace gw::ui {
namespace {

// The variant's ranges an entry carries, or null for the family's.
const VariantLimits* LimitsOf(const fw::PageEntry& pageEntry) {
  // Null is a normal result here, so each caller has to test the pointer before reading a field
  // through it.
  return pageEntry.variant.As<VariantLimits>();
}

}  // namespace

const fw::ui::PageCatalogue& Catalogue() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The factories capture nothing and take all they need from the entry passed in, which
  // lets them run at any later time.
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue()
          .Add<gw::COverViewDlg, COverViewPanel>(IDD_OVERVIEW,
                                                 [](const fw::PageEntry& e) {
                                                   const VariantLimits* limits = LimitsOf(e);
                                                   return std::make_unique<gw::COverViewDlg>(
                                                       limits ? limits->overview : OverviewLayout{});
                                                 })
          .Add<gw::CBasicDlg, CBasicPanel>(IDD_BASIC,
                                           [](const fw::PageEntry& e) {
                                             const VariantLimits* limits = LimitsOf(e);
                                             // The fallback works on the limits as a whole, not
                                             // field by field. An entry that carries limits in
                                             // order to change its timers also brings the basic
                                             // rules held in them, and BasicRules{} is then not
                                             // used. These rules decide, among other things,
                                             // whether the panel builds the application protocol
                                             // row or the IPv6 controls.
                                             return std::make_unique<gw::CBasicDlg>(
                                                 limits ? limits->timers : kKq30TimerRanges,
                                                 limits ? limits->basic : BasicRules{});
                                           })
          .Add<CMailDlg, CMailPanel>(IDD_MAIL,
                                     [](const fw::PageEntry& e) {
                                       const VariantLimits* limits = LimitsOf(e);
                                       // The alarm heading stands in only when there are no
                                       // limits; a heading found in them is passed on as it is.
                                       return std::make_unique<CMailDlg>(
                                           limits ? limits->mailSubjectHeading
                                                  : CMailDlg::kAlarmSubjectHeading);
                                     })
          .Add<fw::CRTCDlg, fw::ui::CRTCPanel>(IDD_RTC, fw::ui::MakeClockPage)
          .Add<CRelayDlg, CRelayPanel>(IDD_RELAY,
                                       [](const fw::PageEntry& e) {
                                         const VariantLimits* limits = LimitsOf(e);
                                         return std::make_unique<CRelayDlg>(
                                             limits ? limits->relay : RelayRules{});
                                       })
          .Add<CMonitorDlg, CMonitorPanel>(IDD_MONITOR,
                                           [](const fw::PageEntry& e) {
                                             const VariantLimits* limits = LimitsOf(e);
                                             auto page = std::make_unique<CMonitorDlg>();
                                             // Without limits the grid does report typed keys: a
                                             // null pointer makes the first operand true and the
                                             // second is not read. Only limits whose flag is false
                                             // turn it off. The setting is made before the page is
                                             // handed over, so it is in place when the panel is
                                             // built.
                                             page->MasterGrid().SetReportsTypedKeys(
                                                 !limits || limits->monitorReportsTypedKeys);
                                             return page;
                                           })
          .Add<CMonitor1Dlg, CMonitor1Panel>(
              IDD_MONITOR1,
              [](const fw::PageEntry& e) {
                const VariantLimits* limits = LimitsOf(e);
                // The tab ids have to reach the page at construction, because the panel reads them
                // in CreateControls to number its tab control. The KQ-32 test expects that control
                // under 1070 and none under 1750.
                return std::make_unique<CMonitor1Dlg>(e.caption,
                                                      limits ? limits->monitorTabs : MonitorTabIds{});
              })
          .Add<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(
              IDD_IP_FILTER,
              [](const fw::PageEntry&) { return std::make_unique<fw::CIPFilterDlg>(kIpFilterDialogId); })
          .Add<CUserDefDlg, CUserDefPanel>(IDD_USER_DEF,
                                           [](const fw::PageEntry& e) {
                                             const VariantLimits* limits = LimitsOf(e);
                                             return std::make_unique<CUserDefDlg>(
                                                 limits ? limits->userDefine : UserDefineLimits{});
                                           })
          .Add<fw::gateway::CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
  return catalogue;
}

}  // namespace gw::ui
