// The page object and window of each page of the family, by dialog id.
#pragma once

#include "modules/framework/ui/page_catalogue.h"

namespace kq50 {

const fw::ui::PageCatalogue& Kq50Catalogue();
const fw::ui::PageCatalogue& Kq60Catalogue();
const fw::ui::PageCatalogue& Kq61Catalogue();

}  // namespace kq50
