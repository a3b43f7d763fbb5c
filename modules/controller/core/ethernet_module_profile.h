// The Ethernet modules of the family without a run state of their own
// (KQ-70, KQ-80): their timing, blocks 0 and 6 and search, under each
// module's name and type code, and the node table's template position.
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace ctl {

// The last position of the node table: a node there is a template, its
// Basic and Security Apply write nothing to a device.
inline constexpr int kTemplatePosition = 254;

fw::ModuleProfile EthernetModuleProfile(const char* name, std::uint16_t typeCode);

}  // namespace ctl
