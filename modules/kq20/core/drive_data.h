// What the document keeps of the drive behind the card: its identification,
// model name and parameter table. Filled by the drive pages over Modbus TCP;
// cleared whenever a card's sheet opens.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kq20 {

struct DriveIdentification {
  bool identified = false;
  std::string productCode, productType, revision;
};

struct DriveParameterEntry {
  std::string number;   // "03-12"
  std::string address;  // "030C", the parameter's Modbus address in hex
  std::string description, unit;
  // As received: high byte first.
  std::uint16_t value = 0, defaultValue = 0, minimum = 0, maximum = 0, attributes = 0;
  // A position whose record request got no answer: it keeps its number and
  // address (the table stays in order) but is neither listed nor found.
  bool missing = false;

  static constexpr std::uint16_t kHidden = 0x8000, kSigned = 0x0080, kHex = 0x0040,
                                 kReadOnly = 0x0008;
  int Decimals() const { return (attributes >> 8) & 3; }
};

struct DriveParameterTable {
  static constexpr int kGroups = 16, kPerGroup = 100, kEntries = kGroups * kPerGroup;
  int groupCount = 0;
  int parameterCount = 0;  // bounds every search of the table
  std::array<std::string, kGroups> groupNames;
  std::vector<DriveParameterEntry> entries = std::vector<DriveParameterEntry>(kEntries);
  std::array<std::uint16_t, kEntries> addresses{};

  // Counts, the monitor choice's words and the entries' five numbers back to
  // zero; the texts stay until the table is read again.
  void ClearNumbers();
};

// An entry's address text as a number: upper-cased, an optional "0X" dropped,
// hex digits up to the first other character; 16 bits.
std::uint16_t ParameterAddressValue(const std::string& text);

// Index of the address among the first parameterCount entries (ascending),
// compared as signed 16-bit numbers; -1 when absent or missing.
int FindParameterIndex(const DriveParameterTable& table, std::uint16_t address);

}  // namespace kq20
