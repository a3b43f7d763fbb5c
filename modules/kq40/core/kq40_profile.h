// KQ-40, the controller Ethernet module: the values the framework runs it with.
#pragma once

#include "modules/framework/core/protocol/module_profile.h"

namespace kq40 {

inline constexpr const char* kModuleName = "KQ-40";
inline constexpr std::uint16_t kTypeCode = 0x0405;
inline constexpr std::size_t kNodeRecordBytes = 2300;

const fw::ModuleProfile& Profile();

}  // namespace kq40
