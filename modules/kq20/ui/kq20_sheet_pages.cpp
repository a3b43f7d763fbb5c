#include "modules/kq20/ui/kq20_sheet_pages.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/kq20/core/ip_filter_page.h"
#include "modules/kq20/core/kq20_pages.h"
#include "modules/kq20/core/security_page.h"
#include "modules/kq20/ui/alarm_panel.h"
#include "modules/kq20/ui/basic_panel.h"
#include "modules/kq20/ui/overview_panel.h"
#include "modules/kq20/ui/permission_panel.h"

namespace kq20 {
namespace {

// The page object and a window maker for it (the panel may take a base of it).
template <class Page, class Panel, class PanelPage = Page, class... Args>
void Fill(fw::ui::SheetPage& entry, Args&&... args) {
  entry.page = std::make_unique<Page>(std::forward<Args>(args)...);
  entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new Panel(parent, static_cast<PanelPage&>(page), sheet);
  };
}

}  // namespace

fw::ui::SheetPage MakeSheetPage(const gw::PageEntry& pageEntry) {
  fw::ui::SheetPage entry;
  entry.caption = fw::ui::CurrentModuleLanguage().CaptionOr(pageEntry.dialogId, pageEntry.caption);
  switch (pageEntry.dialogId) {
    case IDD_OVERVIEW:
      Fill<COverViewDlg, ui::COverViewPanel>(entry);
      break;
    case IDD_BASIC:
      Fill<CBasicDlg, ui::CBasicPanel>(entry);
      break;
    case IDD_ALARM:
      Fill<CMailDlg, ui::CAlarmPanel>(entry);
      break;
    case IDD_IP_FILTER:
      Fill<CIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(entry);
      break;
    case IDD_PERMISSION:
      Fill<CCommunctionParameterSettingDialog, ui::CPermissionPanel>(entry);
      break;
    case IDD_SECURITY:
      Fill<CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(entry);
      break;
    default:
      entry.page = std::make_unique<fw::PendingPage>(pageEntry.dialogId, pageEntry.caption,
                                                     pageEntry.allowedWhileLocked);
      break;
  }
  return entry;
}

}  // namespace kq20
