#include "modules/gateway/ui/gateway_pages.h"

#include "modules/framework/core/settings_page.h"
#include "modules/framework/ui/module_language.h"

namespace gw::ui {

fw::ui::SheetPage MakeSheetPage(const PageSpec& spec) {
  fw::ui::SheetPage entry;
  entry.caption = fw::ui::CurrentModuleLanguage().CaptionOr(spec.dialogId, spec.caption);
  entry.page =
      std::make_unique<fw::PendingPage>(spec.dialogId, spec.caption, spec.allowedWhileLocked);
  return entry;
}

}  // namespace gw::ui
