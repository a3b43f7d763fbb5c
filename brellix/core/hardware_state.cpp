// Names and sizes of the controller hardware, the mapping registers of the
// selected module's port settings and the slot keys of the hardware file.
#include "brellix/core/hardware_state.h"

#include <cstdlib>

namespace blx {

std::string GetKestoModelName(int code) {
  static const char* const kNames[36] = {
      nullptr,       "Kesto QB",    "Kesto ZD",   "Kesto UW",    "Kesto GJ",     "Kesto JQ",
      "Kesto NZ",    "Kesto FQ",    "Kesto RZ",   "Kesto TJ",    "Kesto GJ7-R",  "Kesto GJ7",
      "Kesto WG7",   "Kesto QB7",   "Kesto ZD7",  "Kesto RZ7",   "Kesto TJ7",    "Kesto GJ8-R",
      "Kesto GJ8",   "Kesto NZ7",   "Kesto 26RD", "Kesto YN",    nullptr,        "Kesto WG7-N",
      "Kesto UW8-6Q", "Kesto UW9",  "Kesto YN7",  nullptr,       nullptr,        nullptr,
      nullptr,       nullptr,       "Kesto WG8",  "Kesto QB8",   "Kesto TJ8",    "Kesto RZ8"};
  // The null test must precede the return, because a std::string cannot be built from a null
  // pointer; code 22 is one such gap.
  if (code < 0 || code >= 36 || kNames[code] == nullptr) return "Kesto PLC";
  return kNames[code];
}

int GetRackSlotCount(int rackType) {
  switch (rackType) {
    case 0: return 12;
    case 1: case 5: return 8;
    case 2: case 6: return 6;
    case 3: case 7: return 4;
    default: return 0;
  }
}

// --- Mapping registers

namespace {

// protocolSetting and startSetting are indices into portSettings, not the settings themselves.
// Each block covers 100 codes from its base.
struct MappingBlock {
  const char* access;
  int protocolSetting;
  int base;
  int startSetting;
};

constexpr MappingBlock kBlocks[] = {
    {"Write W()", kProtocol1, 0, kExt1InputAddr},
    {"Read R()", kProtocol1, 256, kExt1OutputAddr},
    {"Write W()", kProtocol2, 512, kExt2InputAddr},
    {"Read R()", kProtocol2, 768, kExt2OutputAddr},
};

}  // namespace

int HardwareState::EncodeMappingRegister(const std::string& access, int d) const {
  int code = -1;
  for (const MappingBlock& b : kBlocks) {
    // A block takes part only while its port's protocol setting is 2, so with neither port set so
    // the result stays -1.
    if (access != b.access || portSettings[static_cast<std::size_t>(b.protocolSetting)] != 2) continue;
    const int start = portSettings[static_cast<std::size_t>(b.startSetting)];
    if (d >= start && d <= start + 99) code = b.base + d % 100;  // port 2 wins
  }
  return code;
}

// Example: with port 2's protocol at 2 and its output start at 1200, "Read R()" index 802 lies in
// the block based at 768 and gives 1200 + 34 = 1234.
int HardwareState::DecodeMappingRegister(const std::string& access, int index) const {
  for (const MappingBlock& b : kBlocks) {
    if (access != b.access || portSettings[static_cast<std::size_t>(b.protocolSetting)] != 2) continue;
    const int start = portSettings[static_cast<std::size_t>(b.startSetting)];
    // Index 0 gives the start of the first active block for this access, before any range test.
    // For reads, whose blocks begin at 256 and 768, it would otherwise match nothing.
    if (index == 0) return start;
    if (index >= b.base && index <= b.base + 99) return start + (index - b.base);
  }
  return 0;
}

// "SLOT112" and "112" both give rack 1, slot 12; "SLOT03" gives rack 0, slot 3. The rack is one
// digit and the slot one or two.
void ParseSlotKey(const std::string& key, int& rack, int& slot) {
  std::string rest = key;
  // The length alone decides that a four-character prefix is dropped; its letters are not
  // compared.
  if (key.size() == 6 || key.size() == 7) rest = key.substr(4);
  // Returning before either assignment is what leaves the caller's rack and slot unchanged.
  if (rest.size() != 2 && rest.size() != 3) return;
  rack = std::atoi(rest.substr(0, 1).c_str());
  slot = std::atoi(rest.substr(1).c_str());
}

std::string HardwareState::HardwareFileNote() const {
  const std::string& path = hardwareIni.GetPathName();
  return path.empty() ? std::string() : " in " + path;
}

}  // namespace blx
