// The sheet entries of the gateway's Basic page and of the pages it shares
// with the framework (Overview, IP Filter, Security).
#pragma once

#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/core/gateway_pages.h"

namespace gw::ui {

// Fills entry's page and window maker; false for another dialog.
bool MakeNetworkPage(const PageEntry& pageEntry, fw::ui::SheetPage& entry);

}  // namespace gw::ui
