/*
 * Looks up a module's blocks and firmware read lists, sums record sizes, and turns a firmware word
 * into the number those lists compare with.
 */
#include "modules/framework/core/protocol/module_profile.h"

#include <algorithm>
#include <cstdio>

namespace fw {

// The pointer goes into blocks, so it lasts only until that vector changes; nullptr for an unknown
// id.
const BlockLayout* ModuleProfile::FindBlock(std::uint16_t id) const {
  for (const auto& b : blocks)
    if (b.id == id) return &b;
  return nullptr;
}

const std::vector<std::uint16_t>& ModuleProfile::BlockListFor(int firmware) const {
  static const std::vector<std::uint16_t> kNone;
  // The last match wins, so readLists must ascend: with lists from 0 and 200, firmware 209 takes
  // the second. Below the first list the result is empty.
  const FirmwareBlockList* chosen = nullptr;
  for (const auto& list : readLists)
    if (firmware >= list.fromFirmware) chosen = &list;
  return chosen ? chosen->blocks : kNone;
}

std::size_t ModuleProfile::RecordBytes() const {
  std::size_t n = 8 + 36;
  for (const auto& b : blocks) n += b.size;
  return n;
}

std::size_t ModuleProfile::LargestBlock() const {
  std::size_t n = 0;
  for (const auto& b : blocks) n = std::max(n, b.size);
  return n;
}

int FirmwareNumber(std::uint16_t firmwareWord) {
  // Read the text as a decimal number would be: digits up to the first
  // non-digit, at most two places after the point, without floating point
  // (2.09 must give 209, not 208).
  char text[16];
  // Hex letters end the digits: 0x011A prints as 1.1a and gives 110, while 0x0A10 prints as a.10
  // and gives 0.
  std::snprintf(text, sizeof text, "%x.%02x", firmwareWord >> 8, firmwareWord & 0xFF);
  int whole = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) whole = whole * 10 + (*p - '0');
  int fraction = 0;
  if (*p == '.') {
    ++p;
    int weight = 10;
    for (; weight > 0 && *p >= '0' && *p <= '9'; ++p, weight /= 10) fraction += (*p - '0') * weight;
  }
  return whole * 100 + fraction;
}

std::string SearchProgressText(const std::string& moduleName) {
  return "\n" + moduleName + " searching...";
}

std::string NothingFoundText(const std::string& moduleName) {
  return "No " + moduleName + " module found";
}

}  // namespace fw
