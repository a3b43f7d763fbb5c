// The page object and window of each KQ-40 page, by dialog id. Pages whose
// controls are not built yet show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/property_sheet.h"
#include "modules/kq40/core/kq40_page_set.h"

namespace kq40 {

fw::ui::SheetPage MakeSheetPage(const PageEntry& pageEntry);

}  // namespace kq40
