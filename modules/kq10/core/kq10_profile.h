// KQ-10, the remote I/O gateway: the values the framework runs it with.
#pragma once

#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace kq10 {

inline constexpr const char* kModuleName = "KQ-10";
inline constexpr std::uint16_t kTypeCode = 0x0600;
inline constexpr std::size_t kNodeRecordBytes = 2532;
// Loss-of-communication treatment from this firmware number on.
inline constexpr int kLossCommFirmware = 106;

// The blocks by id.
enum Block : std::uint16_t {
  kNetworkBlock = 0x00,
  kClockBlock = 0x04,
  kIpFilterBlock = 0x06,
  kMappingBlock = 0x08,
  kStatusBlock = 0x0B,
  kTimerBlock = 0x21,
  kComBlock = 0x22,
};

const fw::ModuleProfile& Profile();

}  // namespace kq10
