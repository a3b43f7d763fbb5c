// KQ-50, the controller with a built-in Ethernet port: the values the
// controller family runs it with. It alone holds the time client and the
// mail blocks (1, 2, 46, 51) and offers BOOTP on its Basic page.
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace kq50 {

inline constexpr const char* kModuleName = "KQ-50";
inline constexpr std::uint16_t kTypeCode = 0x0017;
// Basic's IP configuration: Static, DHCP and BOOTP.
inline constexpr int kIpConfigChoices = 3;

const fw::ModuleProfile& Profile();

}  // namespace kq50
