// The hardware configuration an import took from the controller tool: the
// rack types, the slots with their sync ids, the port settings of the
// selected module, and the files they came from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/core/ini/ini.h"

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

// The hardware and exchange state of an import: the controller tool's files
// (the exchange file BLXProj.ini, the hardware file, the port parameters of
// <name>.hw, the node list) and the tables read from them.
struct HardwareState {
  CIni exchangeIni, hardwareIni, nodeListIni, parameterIni;
  std::array<std::int32_t, 8> rackTypes{};
  std::array<std::array<HardwareSlot, 32>, 8> slots{};
  std::array<std::int32_t, 6> portSettings{-1, -1, 0, 0, 0, 0};
  // A change not yet written to the named exchange file.
  std::uint8_t exchangePending = 0;

  HardwareSlot& Slot(int rack, int slotIndex) { return slots[rack][slotIndex]; }

  // The mapping-register code of a D register in the selected module's
  // port settings ("Write W()" or "Read R()"), -1 outside them; and back.
  int EncodeMappingRegister(const std::string& access, int d) const;
  int DecodeMappingRegister(const std::string& access, int index) const;
  // Message 79's argument: " in <hardware file>" once an import named one,
  // else empty (no controller tool's project was imported).
  std::string HardwareFileNote() const;
};

// Rack and slot of a hardware file's slot key ("SLOT<rack><slot>" or
// "<rack><slot>"); both left as they are for another key.
void ParseSlotKey(const std::string& key, int& rack, int& slot);

// Controller model names by code; "Kesto PLC" for any other code.
std::string GetKestoModelName(int code);
// Slots of a rack type: 12, 8, 6, 4 or 0.
int GetRackSlotCount(int rackType);

}  // namespace blx
