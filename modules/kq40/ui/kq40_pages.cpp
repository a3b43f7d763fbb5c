/*
 * Ties each dialog id of the module to the page class that holds its logic and the panel class
 * that is its window. Entries with fw:: classes reuse the framework's pages, while the others
 * belong to this module.
 */
#include "modules/kq40/ui/kq40_pages.h"

#include "modules/kq40/core/kq40_profile.h"
#include "modules/kq40/ui/basic_panel.h"
#include "modules/framework/ui/data_exchange_panel.h"
#include "modules/framework/ui/data_exchange_table_panel.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/mail_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/rtu_mapping_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/kq40/ui/melsec_panel.h"
#include "modules/kq40/ui/snmp_panel.h"
#include "modules/kq40/ui/static_arp_panel.h"

namespace kq40 {

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls get the same table.
const fw::ui::PageCatalogue& Catalogue() {
  // The overview page needs the module name and type code when it is made, so its entry brings its
  // own factory; the others give only their types and id.
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue()
          .Add<fw::COverViewDlg, fw::ui::COverViewPanel>(
              IDD_OVERVIEW,
              [](const fw::PageEntry&) { return std::make_unique<fw::COverViewDlg>(kModuleName, kTypeCode); })
          .Add<CBasicDlg, CBasicPanel>(IDD_BASIC)
          .Add<fw::CMailDlg, fw::ui::CMailPanel>(IDD_MAIL)
          .Add<fw::CDataExchDlg, fw::ui::CDataExchPanel>(IDD_DATA_EXCHANGE_OLD)
          .Add<CSNMPDlg, CSNMPPanel>(IDD_SNMP)
          .Add<fw::CDataExch1Dlg, fw::ui::CDataExch1Panel>(IDD_DATA_EXCHANGE)
          .Add<CDataExch2Dlg, CDataExch2Panel>(IDD_MELSEC)
          .Add<fw::CRTUDlg, fw::ui::CRTUPanel>(IDD_RTU_MAPPING)
          .Add<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(IDD_IP_FILTER)
          .Add<CStaticARPDlg, CStaticARPPanel>(IDD_STATIC_ARP)
          // Stays reachable while the device asks for a login: the login is here.
          .Add<fw::CSecurityDlg, fw::ui::CSecurityPanel>(IDD_SECURITY);
  return catalogue;
}

}  // namespace kq40
