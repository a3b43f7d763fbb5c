// The page object and window of each KQ-20 page by dialog id. Pages whose
// controls wait for the drive side (Parameter List, Monitor, Back up and
// Restore) show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/core/gateway_pages.h"

namespace kq20 {

fw::ui::SheetPage MakeSheetPage(const gw::PageEntry& pageEntry);

}  // namespace kq20
