// KQ-30, the Ethernet-to-serial gateway: the values the gateway family runs it with.
#pragma once

#include "modules/framework/core/protocol/module_profile.h"

namespace kq30 {

inline constexpr const char* kModuleName = "KQ-30";
inline constexpr std::uint16_t kTypeCode = 0x0200;
inline constexpr std::size_t kNodeRecordBytes = 3100;
inline constexpr std::size_t kArchivedRecordBytes = 3070;
inline constexpr int kTries = 5;

const fw::ModuleProfile& Profile();

}  // namespace kq30
