// The page object and window of a gateway page by dialog id. Pages whose
// controls are not built yet show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/core/gateway_pages.h"

namespace gw::ui {

fw::ui::SheetPage MakeSheetPage(const PageEntry& pageEntry);

}  // namespace gw::ui
