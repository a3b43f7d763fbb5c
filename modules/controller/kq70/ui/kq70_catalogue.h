// The page object and window of each KQ-70 page, by dialog id.
#pragma once

#include "modules/framework/ui/page_catalogue.h"

namespace kq70 {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace kq70
