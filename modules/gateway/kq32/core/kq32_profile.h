// KQ-32, the gateway with EtherNet/IP connections: the values the gateway
// family runs it with.
#pragma once

#include "modules/framework/core/protocol/module_profile.h"

namespace kq32 {

inline constexpr const char* kModuleName = "KQ-32";
inline constexpr std::uint16_t kTypeCode = 0x0201;
inline constexpr std::size_t kNodeRecordBytes = 3248;
inline constexpr int kTries = 3;
// Above 1.46 the device monitors and block 44 replace the serial monitor
// and block 8.
inline constexpr int kLastSerialMonitorFirmware = 146;

const fw::ModuleProfile& Profile();

}  // namespace kq32
