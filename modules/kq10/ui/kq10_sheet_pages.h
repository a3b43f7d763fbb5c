// The page object and window of each KQ-10 page by dialog id. Pages whose
// controls are not built yet show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/page_catalogue.h"

namespace kq10::ui {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace kq10::ui
