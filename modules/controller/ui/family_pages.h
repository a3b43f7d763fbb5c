// The page object and window of each page of the family, by dialog id.
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/ui/page_catalogue.h"

namespace ctl {

// The pages of a controller's sheet: Overview under the controller's name
// and type code, Basic with ipConfigChoices (3: Static, DHCP and BOOTP; 2:
// Static and DHCP), Data Exchange, NTP, RTU Mapping, IP Filter, Security.
// Its page list decides which of them a node shows.
fw::ui::PageCatalogue ControllerCatalogue(const fw::ModuleProfile& profile, int ipConfigChoices);

// The pages the family's Ethernet modules (KQ-70, KQ-80) start from:
// Overview under the module's name and type code, Basic with Static and
// DHCP and no run-state note, Security. Each module adds its own.
fw::ui::PageCatalogue EthernetModuleCatalogue(const char* name, std::uint16_t typeCode);

}  // namespace ctl
