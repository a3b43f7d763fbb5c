// KQ-20, the drive communication card: the values the framework runs it with.
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace kq20 {

inline constexpr const char* kModuleName = "KQ-20";
inline constexpr std::uint16_t kTypeCode = 0x0204;
inline constexpr std::size_t kNodeRecordBytes = 1704;
// Firmware numbers: loss-of-connection handling shown from 1.03 to 1.06,
// block 0x34 and the Permission page from 1.07.
inline constexpr int kLossConnFirstFirmware = 103, kLossConnLastFirmware = 106;
inline constexpr int kPermissionFirmware = 107;

// The card's blocks by id.
enum Block : std::uint16_t {
  kNetworkBlock = 0x00,
  kIpFilterBlock = 0x06,
  kMonitorBlock = 0x08,
  kCardBlock = 0x0B,
  kAlarmBlock = 0x2A,
  kPermissionBlock = 0x34,
};

const fw::ModuleProfile& Profile();

}  // namespace kq20
