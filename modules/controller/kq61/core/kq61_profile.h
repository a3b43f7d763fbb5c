// KQ-61: KQ-60 under another name and type code, the values the controller
// family runs it with (its RTU Mapping from firmware 1.60).
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace kq61 {

inline constexpr const char* kModuleName = "KQ-61";
inline constexpr std::uint16_t kTypeCode = 0xA002;

// Basic's IP configuration: Static and DHCP.
inline constexpr int kIpConfigChoices = 2;

const fw::ModuleProfile& Profile();

}  // namespace kq61
