#include "modules/gateway/ui/gateway_pages.h"

#include "modules/framework/core/settings_page.h"
#include "modules/framework/ui/module_language.h"
#include "modules/gateway/core/variant_limits.h"
#include "modules/gateway/ui/device_monitor_panel.h"
#include "modules/gateway/ui/mail_panel.h"
#include "modules/gateway/ui/relay_panel.h"
#include "modules/gateway/ui/serial_monitor_panel.h"
#include "modules/gateway/ui/time_server_panel.h"
#include "modules/gateway/ui/user_define_panel.h"
#include "modules/gateway/ui/network_pages.h"

namespace gw::ui {

fw::ui::SheetPage MakeSheetPage(const PageEntry& pageEntry) {
  fw::ui::SheetPage entry;
  entry.caption = fw::ui::CurrentModuleLanguage().CaptionOr(pageEntry.dialogId, pageEntry.caption);
  if (pageEntry.dialogId == IDD_MONITOR1) {
    entry.page = std::make_unique<CMonitor1Dlg>(pageEntry.caption);
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CMonitor1Panel(parent, static_cast<CMonitor1Dlg&>(page), sheet);
    };
    return entry;
  }
  if (MakeNetworkPage(pageEntry, entry)) return entry;
  if (pageEntry.dialogId == IDD_RELAY) {
    entry.page = std::make_unique<CRelayDlg>();
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CRelayPanel(parent, static_cast<CRelayDlg&>(page), sheet);
    };
    return entry;
  }
  if (pageEntry.dialogId == IDD_USER_DEF) {
    entry.page =
        std::make_unique<CUserDefDlg>(pageEntry.limits ? pageEntry.limits->userDefine : UserDefineLimits{});
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CUserDefPanel(parent, static_cast<CUserDefDlg&>(page), sheet);
    };
    return entry;
  }
  if (pageEntry.dialogId == IDD_MONITOR) {
    entry.page = std::make_unique<CMonitorDlg>();
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CMonitorPanel(parent, static_cast<CMonitorDlg&>(page), sheet);
    };
    return entry;
  }
  if (pageEntry.dialogId == IDD_RTC) {
    entry.page = std::make_unique<CRTCPage>();
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CRTCPanel(parent, static_cast<CRTCDlg&>(page), sheet);
    };
    return entry;
  }
  if (pageEntry.dialogId == IDD_MAIL) {
    entry.page = std::make_unique<CMailDlg>();
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CMailPanel(parent, static_cast<CMailDlg&>(page), sheet);
    };
    return entry;
  }
  entry.page =
      std::make_unique<fw::PendingPage>(pageEntry.dialogId, pageEntry.caption, pageEntry.allowedWhileLocked);
  return entry;
}

}  // namespace gw::ui
