// The hardware configuration an import took from the controller tool: the
// rack types, the slots with their sync ids, and the port settings of the
// selected module.
#pragma once

#include <cstdint>
#include <string>

namespace blx {

// One slot of the imported hardware configuration.
struct HardwareSlot {
  std::int32_t used = 0;
  std::int32_t selected = 0;
  std::uint16_t syncId = 0;
  std::uint16_t fwVersion = 0;
  std::int32_t moduleId = 0;
};

// Indices of the selected module's port settings.
enum PortSetting : int { kProtocol1 = 0, kProtocol2, kExt1InputAddr, kExt1OutputAddr, kExt2InputAddr, kExt2OutputAddr };

// Controller model names by code; "Kesto PLC" for any other code.
std::string GetKestoModelName(int code);
// Slots of a rack type: 12, 8, 6, 4 or 0.
int GetRackSlotCount(int rackType);

}  // namespace blx
