// The page object and window of each KQ-40 page, by dialog id.
#pragma once

#include "modules/framework/ui/page_catalogue.h"
#include "modules/kq40/core/kq40_page_set.h"

namespace kq40 {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace kq40
