// KQ-70, a controller's Ethernet communication module: the timing, links
// and search of the family's Ethernet modules with block 32 (data exchange)
// beside blocks 0 and 6.
// Its host project keeps the nodes with block 0's numbers little-endian.
#pragma once

#include <cstdint>

#include "modules/controller/core/family_page_set.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace kq70 {

inline constexpr const char* kModuleName = "KQ-70";
inline constexpr std::uint16_t kTypeCode = 0x6151;

// Its pages are numbered as the family's.
using enum ctl::PageDialog;

const fw::ModuleProfile& Profile();

}  // namespace kq70
