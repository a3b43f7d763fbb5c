// KQ-80, the network interface of the servo drives: the values the framework
// runs it with. Its requests travel as they are on UDP and with a check byte
// and SLIP on the host's COM port, always at 19200 baud, 8N1.
#pragma once

#include <cstdint>

#include "modules/controller/core/family_page_set.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace kq80 {

inline constexpr const char* kModuleName = "KQ-80";
inline constexpr std::uint16_t kTypeCode = 0x6030;

// Its pages are numbered as the family's.
using enum ctl::PageDialog;

const fw::ModuleProfile& Profile();

}  // namespace kq80
