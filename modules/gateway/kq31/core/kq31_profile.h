// KQ-31, the gateway with a time server client: the values the gateway
// family runs it with.
#pragma once

#include "modules/framework/core/protocol/module_profile.h"

namespace kq31 {

inline constexpr const char* kModuleName = "KQ-31";
inline constexpr std::uint16_t kTypeCode = 0xF200;
inline constexpr std::size_t kNodeRecordBytes = 7932;
inline constexpr int kTries = 5;
// The four monitor address blocks behind the family's record; no page
// shows them, the module keeps and carries them.
inline constexpr std::uint16_t kMonitorAddressBlocks[] = {47, 48, 49, 50};
inline constexpr std::size_t kMonitorAddressBlockBytes = 1208;

const fw::ModuleProfile& Profile();

}  // namespace kq31
