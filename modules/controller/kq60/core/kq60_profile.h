// KQ-60, a controller with an Ethernet port and no time or mail blocks: the
// values the controller family runs it with (its RTU Mapping from firmware
// 1.60).
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace kq60 {

inline constexpr const char* kModuleName = "KQ-60";
inline constexpr std::uint16_t kTypeCode = 0x0015;

// Basic's IP configuration: Static and DHCP.
inline constexpr int kIpConfigChoices = 2;

const fw::ModuleProfile& Profile();

}  // namespace kq60
