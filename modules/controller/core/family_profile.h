// The controllers with an Ethernet port, KQ-50, KQ-60 and KQ-61: the values
// the framework runs each of them with. KQ-61 is KQ-60 under another name
// and type code; KQ-60 and KQ-61 read block 41 only from firmware 1.60.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/protocol/module_profile.h"

namespace ctl {

inline constexpr const char* kKq50Name = "KQ-50";
inline constexpr const char* kKq60Name = "KQ-60";
inline constexpr const char* kKq61Name = "KQ-61";
inline constexpr std::uint16_t kKq50TypeCode = 0x0017;
inline constexpr std::uint16_t kKq60TypeCode = 0x0015;
inline constexpr std::uint16_t kKq61TypeCode = 0xA002;

// The pause between a block read's request and its reply (read-all only).
inline constexpr int kReadPauseMs = 100;
// The firmware number from which KQ-60 and KQ-61 have the RTU mapping.
inline constexpr int kRtuMappingFromFirmware = 160;

// Messages of the family beside the framework's.
enum FamilyMessage : int {
  IDS_OUT_OF_RANGE = 991,
  IDS_PLC_RUNNING = 992,
  IDS_NO_SERIAL_SEARCH = 999,
};

inline constexpr const char* kPlcRunningText =
    "Please confirm the PLC is in STOP mode before modify the parameter.";
// Our own text: the controller's run state could not be read.
inline constexpr const char* kRunStateUnknownText =
    "The PLC run state could not be read.\nPlease confirm the PLC is in STOP mode.\n\n"
    "Write the parameters anyway?";

const fw::ModuleProfile& Kq50Profile();
const fw::ModuleProfile& Kq60Profile();
const fw::ModuleProfile& Kq61Profile();

// KQ-50 does not search over a serial link (string 999).
bool RefusesSerialSearch(const fw::ModuleProfile& profile);
// "KQ-50 does not support RS-232 search"
std::string NoSerialSearchText(const fw::ModuleProfile& profile);

}  // namespace ctl
