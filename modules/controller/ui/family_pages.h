// The page object and window of each page of the family, by dialog id.
#pragma once

#include <cstdint>

#include "modules/framework/ui/page_catalogue.h"

namespace ctl {

const fw::ui::PageCatalogue& Kq50Catalogue();
const fw::ui::PageCatalogue& Kq60Catalogue();
const fw::ui::PageCatalogue& Kq61Catalogue();

// The pages the family's Ethernet modules (KQ-70, KQ-80) start from:
// Overview under the module's name and type code, Basic with Static and
// DHCP and no run-state note, Security. Each module adds its own.
fw::ui::PageCatalogue EthernetModuleCatalogue(const char* name, std::uint16_t typeCode);

}  // namespace ctl
