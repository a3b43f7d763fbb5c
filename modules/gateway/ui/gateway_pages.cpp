#include "modules/gateway/ui/gateway_pages.h"

#include "modules/framework/core/settings_page.h"
#include "modules/framework/ui/module_language.h"
#include "modules/gateway/ui/device_monitor_panel.h"

namespace gw::ui {

fw::ui::SheetPage MakeSheetPage(const PageSpec& spec) {
  fw::ui::SheetPage entry;
  entry.caption = fw::ui::CurrentModuleLanguage().CaptionOr(spec.dialogId, spec.caption);
  if (spec.dialogId == IDD_MONITOR1) {
    entry.page = std::make_unique<CMonitor1Dlg>(spec.caption);
    entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
      return new CMonitor1Panel(parent, static_cast<CMonitor1Dlg&>(page), sheet);
    };
    return entry;
  }
  entry.page =
      std::make_unique<fw::PendingPage>(spec.dialogId, spec.caption, spec.allowedWhileLocked);
  return entry;
}

}  // namespace gw::ui
