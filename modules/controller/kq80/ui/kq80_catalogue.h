// The page object and window of each KQ-80 page, by dialog id.
#pragma once

#include "modules/framework/ui/page_catalogue.h"

namespace kq80 {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace kq80
