#include "modules/kq40/ui/kq40_pages.h"

#include "modules/framework/core/kq40_profile.h"
#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/basic_panel.h"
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

fw::ui::SheetPage MakeSheetPage(const PageEntry& pageEntry) {
  fw::ui::SheetPage entry;
  entry.caption = fw::ui::CurrentModuleLanguage().CaptionOr(pageEntry.dialogId, pageEntry.caption);
  switch (pageEntry.dialogId) {
    case IDD_OVERVIEW:
      entry.page = std::make_unique<fw::COverViewDlg>(kModuleName, kTypeCode);
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::COverViewPanel(parent, static_cast<fw::COverViewDlg&>(page), sheet);
      };
      break;
    case IDD_DATA_EXCHANGE_OLD:
      entry.page = std::make_unique<fw::CDataExchDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CDataExchPanel(parent, static_cast<fw::CDataExchDlg&>(page), sheet);
      };
      break;
    case IDD_SNMP:
      entry.page = std::make_unique<CSNMPDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new CSNMPPanel(parent, static_cast<CSNMPDlg&>(page), sheet);
      };
      break;
    case IDD_IP_FILTER:
      entry.page = std::make_unique<fw::CIPFilterDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CIPFilterPanel(parent, static_cast<fw::CIPFilterDlg&>(page), sheet);
      };
      break;
    case IDD_SECURITY:
      // Stays reachable while the device asks for a login: the login is here.
      entry.page = std::make_unique<fw::CSecurityDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CSecurityPanel(parent, static_cast<fw::CSecurityDlg&>(page), sheet);
      };
      break;
    case IDD_BASIC:
      entry.page = std::make_unique<fw::CBasicDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CBasicPanel(parent, static_cast<fw::CBasicDlg&>(page), sheet);
      };
      break;
    case IDD_STATIC_ARP:
      entry.page = std::make_unique<CStaticARPDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new CStaticARPPanel(parent, static_cast<CStaticARPDlg&>(page), sheet);
      };
      break;
    case IDD_DATA_EXCHANGE:
      entry.page = std::make_unique<fw::CDataExch1Dlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CDataExch1Panel(parent, static_cast<fw::CDataExch1Dlg&>(page), sheet);
      };
      break;
    case IDD_RTU_MAPPING:
      entry.page = std::make_unique<fw::CRTUDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CRTUPanel(parent, static_cast<fw::CRTUDlg&>(page), sheet);
      };
      break;
    case IDD_MELSEC:
      entry.page = std::make_unique<CDataExch2Dlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new CDataExch2Panel(parent, static_cast<CDataExch2Dlg&>(page), sheet);
      };
      break;
    case IDD_MAIL:
      entry.page = std::make_unique<fw::CMailDlg>();
      entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
        return new fw::ui::CMailPanel(parent, static_cast<fw::CMailDlg&>(page), sheet);
      };
      break;
    default:
      entry.page = std::make_unique<fw::PendingPage>(pageEntry.dialogId, pageEntry.caption);
      break;
  }
  return entry;
}

}  // namespace kq40
