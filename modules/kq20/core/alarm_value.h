// The comparison value of an alarm row as the user types it: decimal, at
// most one sign in front and one point, checked against the watched drive
// parameter's decimals and limits, and scaled to the integer the card keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kq20 {

class CKQ20DocCore;

// What the watched parameter allows: from the drive's parameter list, or
// 0..65535 without decimals for an address not in it.
struct AlarmValueLimits {
  std::uint16_t attributes = kUnlistedAttributes;  // bits 8-9 decimals, bit 7 signed
  int minimum = 0, maximum = 65535;
  bool listed = false;

  static constexpr std::uint16_t kUnlistedAttributes = 0x0040;
  int Decimals() const { return (attributes >> 8) & 3; }
  bool Signed() const { return attributes & 0x80; }
};

AlarmValueLimits AlarmLimitsOf(const CKQ20DocCore& doc, std::uint16_t address);

struct AlarmValueMessage {
  int id;
  std::string text;
};

// Nothing when the text passes; else the message for row number rowNumber (1-16).
std::optional<AlarmValueMessage> CheckAlarmValue(const std::string& text,
                                                 const AlarmValueLimits& limits, int rowNumber);
// A checked text as the card keeps it: value x 10 to the power of the decimals.
std::int32_t ScaledAlarmValue(const std::string& text, int decimals);
// The stored value as shown: signed by bit 7, "%g" with decimals, else "%d".
std::string AlarmValueText(std::uint16_t value, std::uint16_t attributes);

}  // namespace kq20
