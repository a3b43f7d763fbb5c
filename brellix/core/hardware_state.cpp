// Names and sizes of the controller hardware.
#include "brellix/core/hardware_state.h"

namespace blx {

std::string GetKestoModelName(int code) {
  static const char* const kNames[36] = {
      nullptr,       "Kesto QB",    "Kesto ZD",   "Kesto UW",    "Kesto GJ",     "Kesto JQ",
      "Kesto NZ",    "Kesto FQ",    "Kesto RZ",   "Kesto TJ",    "Kesto GJ7-R",  "Kesto GJ7",
      "Kesto WG7",   "Kesto QB7",   "Kesto ZD7",  "Kesto RZ7",   "Kesto TJ7",    "Kesto GJ8-R",
      "Kesto GJ8",   "Kesto NZ7",   "Kesto 26RD", "Kesto YN",    nullptr,        "Kesto WG7-N",
      "Kesto UW8-6Q", "Kesto UW9",  "Kesto YN7",  nullptr,       nullptr,        nullptr,
      nullptr,       nullptr,       "Kesto WG8",  "Kesto QB8",   "Kesto TJ8",    "Kesto RZ8"};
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

}  // namespace blx
