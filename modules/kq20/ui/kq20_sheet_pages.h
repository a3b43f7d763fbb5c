// The page object and window of each KQ-20 page by dialog id. Pages whose
// controls wait for the drive side (Parameter List, Monitor, Back up and
// Restore) show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/page_catalogue.h"

namespace kq20::ui {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace kq20::ui
