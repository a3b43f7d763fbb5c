/*
 * Checks a typed comparison value, scales it to the stored integer and formats it back.
 * AlarmLimitsOf supplies decimals, sign and range for an address; CheckAlarmValue tests a text
 * against them; ScaledAlarmValue relies on that check having passed. AlarmValueText goes the other
 * way, from the stored word and its attributes.
 */
#include "modules/kq20/core/alarm_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modules/kq20/core/drive_data.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

namespace {

// The format comes from the string table, so the arguments must match its placeholders in number,
// order and type. Longer texts are cut to 255 characters.
std::string Format(int id, auto... args) {
  char text[256];
  std::snprintf(text, sizeof text, Kq20String(id).c_str(), args...);
  return text;
}

// Accepts "-1.5" and "5.", but not "-", ".5", "-.5", "1-2" or "1.2.3".
bool WellFormed(const std::string& t) {
  if (t.empty()) return true;  // taken as 0
  for (char c : t)
    if (!(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  const auto minus = t.find('-'), point = t.find('.');
  if (minus != std::string::npos && (minus != 0 || t.find('-', 1) != std::string::npos)) return false;
  if (point != std::string::npos && t.find('.', point + 1) != std::string::npos) return false;
  if (t.back() == '-' || t.front() == '.') return false;
  return t.find("-.") == std::string::npos && t.find(".-") == std::string::npos;
}

}  // namespace

AlarmValueLimits AlarmLimitsOf(const CKQ20DocCore& doc, std::uint16_t address) {
  AlarmValueLimits limits;
  const int index = doc.FindParameterIndex(address);
  if (index < 0) return limits;
  const DriveParameterEntry& e = doc.DriveParameterTable.entries.at(index);
  limits.listed = true;
  limits.attributes = e.attributes;
  if (limits.Signed()) {
    // For a signed parameter the same 16 bits are read as two's complement: 0xFFEC becomes -20,
    // not 65516.
    limits.minimum = static_cast<std::int16_t>(e.minimum);
    limits.maximum = static_cast<std::int16_t>(e.maximum);
  } else {
    limits.minimum = e.minimum;
    limits.maximum = e.maximum;
  }
  return limits;
}

std::optional<AlarmValueMessage> CheckAlarmValue(const std::string& text,
                                                 const AlarmValueLimits& limits, int row) {
  if (!WellFormed(text)) return AlarmValueMessage{IDS_VALUE_FORMAT, Format(IDS_VALUE_FORMAT, row)};
  const int d = limits.Decimals();
  const auto point = text.find('.');
  // Whole numbers are compared as integers. "5." with no decimals allowed takes the path below
  // with a scale of 1, while "5.0" fails the decimals check.
  if (d == 0 && point == std::string::npos) {
    const long value = std::atol(text.c_str());
    if (value < limits.minimum || value > limits.maximum)
      return AlarmValueMessage{IDS_VALUE_RANGE_INT,
                               Format(IDS_VALUE_RANGE_INT, row, limits.minimum, limits.maximum)};
    return std::nullopt;
  }
  if (point != std::string::npos && static_cast<int>(text.size() - point - 1) > d)
    return AlarmValueMessage{IDS_VALUE_DECIMALS, Format(IDS_VALUE_DECIMALS, row, d)};
  const double scale = std::pow(10.0, d);
  // The limits are raw integers and are scaled down to what the user types: with two decimals a
  // maximum of 5000 allows "50.00" and refuses "50.01".
  const double low = limits.minimum / scale, high = limits.maximum / scale;
  const double value = std::atof(text.c_str());
  if (value < low || value > high)
    return AlarmValueMessage{IDS_VALUE_RANGE_REAL, Format(IDS_VALUE_RANGE_REAL, row, low, high)};
  return std::nullopt;
}

std::int32_t ScaledAlarmValue(const std::string& text, int decimals) {
  const auto point = text.find('.');
  if (point == std::string::npos)
    return static_cast<std::int32_t>(std::atol(text.c_str()) * std::lround(std::pow(10.0, decimals)));
  const int after = static_cast<int>(text.size() - point - 1);
  // Dropping the point keeps the fraction out of floating point. "12.3" with two decimals becomes
  // "123", one digit is still owed, so 123 x 10 = 1230. More digits after the point than decimals
  // would make the factor round to 0.
  const std::string digits = text.substr(0, point) + text.substr(point + 1);
  return static_cast<std::int32_t>(std::atol(digits.c_str()) *
                                   std::lround(std::pow(10.0, decimals - after)));
}

std::string AlarmValueText(std::uint16_t stored, std::uint16_t attributes) {
  // 0xFFEC with attributes 0x0180 is -20 with one decimal and shows as "-2". At most five digits
  // and three decimals occur, so "%g" neither rounds nor switches to an exponent.
  const int value = (attributes & 0x80) ? static_cast<std::int16_t>(stored) : stored;
  const int d = (attributes >> 8) & 3;
  char text[32];
  if (d != 0)
    std::snprintf(text, sizeof text, "%g", value / std::pow(10.0, d));
  else
    std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace kq20
