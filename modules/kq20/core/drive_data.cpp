/*
 * Keeps the drive's parameter table searchable: address texts become 16-bit numbers, and a binary
 * search finds an entry by them. ClearNumbers sets parameterCount to zero, so every search then
 * ends at -1 although the entries and their texts remain.
 */
#include "modules/kq20/core/drive_data.h"

#include <algorithm>
#include <cctype>

namespace kq20 {

void DriveParameterTable::ClearNumbers() {
  groupCount = 0;
  parameterCount = 0;
  for (DriveParameterEntry& e : entries) {
    e.value = e.defaultValue = e.minimum = e.maximum = e.attributes = 0;
    e.missing = false;
  }
}

// Only the last four digits survive the 16-bit shift: "0x030C" gives 0x030C, "12345" gives 0x2345.
// Text without a leading hex digit gives 0.
std::uint16_t ParameterAddressValue(const std::string& text) {
  std::string s = text;
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::size_t i = s.rfind("0X", 0) == 0 ? 2 : 0;
  std::uint16_t value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    value = static_cast<std::uint16_t>(value << 4 | digit);
  }
  return value;
}

int FindParameterIndex(const DriveParameterTable& table, std::uint16_t address) {
  // As signed numbers 0x8000 and up come before 0x0000, so the entries must be stored in that
  // order.
  const auto key = static_cast<std::int16_t>(address);
  int lo = 0;
  int hi = std::min(table.parameterCount, static_cast<int>(table.entries.size())) - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const auto at = static_cast<std::int16_t>(ParameterAddressValue(table.entries[mid].address));
    if (at == key) return table.entries[mid].missing ? -1 : mid;
    if (at < key)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

}  // namespace kq20
