/*
 * Ties each KQ-20 dialog id to the page class and the panel class made for it. The view takes its
 * page list from Pages and asks this catalogue for each entry, so the order of the Add calls does
 * not set the order of the tabs.
 */
#include "modules/kq20/ui/kq20_sheet_pages.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/kq20/core/ip_filter_page.h"
#include "modules/kq20/core/kq20_pages.h"
#include "modules/kq20/core/security_page.h"
#include "modules/kq20/ui/alarm_panel.h"
#include "modules/kq20/ui/backup_panel.h"
#include "modules/kq20/ui/basic_panel.h"
#include "modules/kq20/ui/monitor_panel.h"
#include "modules/kq20/ui/overview_panel.h"
#include "modules/kq20/ui/parameter_list_panel.h"
#include "modules/kq20/ui/permission_panel.h"

namespace kq20::ui {

const fw::ui::PageCatalogue& Catalogue() {
  // Built on the first call and shared from then on. The entries with a framework panel also name
  // a framework page class.
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue()
          .Add<COverViewDlg, COverViewPanel>(IDD_OVERVIEW)
          .Add<CBasicDlg, CBasicPanel>(IDD_BASIC)
          .Add<CMailDlg, CAlarmPanel>(IDD_ALARM)
          .Add<CIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER)
          .Add<CCommunctionParameterSettingDialog, CPermissionPanel>(IDD_PERMISSION)
          .Add<CParamListDlg, CParameterListPanel>(IDD_PARAMETER_LIST)
          .Add<CMonitorDlg, CMonitorPanel>(IDD_MONITOR)
          .Add<CFileDlg, CBackupPanel>(IDD_BACKUP)
          .Add<CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(IDD_SECURITY);
  return catalogue;
}

}  // namespace kq20::ui
