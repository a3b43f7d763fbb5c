// The page object and window of every gateway page, by dialog id. Pages
// whose controls are not built yet show as empty panels with their captions.
#pragma once

#include "modules/framework/ui/page_catalogue.h"
#include "modules/gateway/core/gateway_pages.h"

namespace gw::ui {

const fw::ui::PageCatalogue& Catalogue();

}  // namespace gw::ui
