// The parameter text another program starts Brellix with: blank-separated
// fields, a file path between single quotes, serial link texts and dotted
// addresses. Every reader takes any text: a missing field is empty and a
// number that is not there reads as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace blx {

struct BatchArgs {
  std::vector<std::string> fields;  // the pieces between single blanks
  std::string quotedPath;           // between the first and the last "'"; empty without two

  const std::string& Field(std::size_t i) const;
  // The decimal digits at the start of the field (0 without one), capped at INT_MAX.
  int Number(std::size_t i) const;
  // A file field (a download's project file): the quoted path when the
  // field opens with "'", so that a path with blanks is written as an
  // import's is; otherwise the field as it stands.
  const std::string& FileField(std::size_t i) const;
};

BatchArgs ParseBatchArgs(const std::string& text);
// The largest number a batch line may give in its numeric fields (tool
// mode, link type or selector, station, rack, slot): a job adds up to 100 to
// a slot (the extension position and the control-register position after
// it), and that must stay an int.
constexpr long long kLargestBatchNumber = 2147483647LL - 100;
// False when field 1, 2, 4, 5 or 6 starts with a number above
// kLargestBatchNumber; such a line is refused as a whole.
bool BatchNumbersInRange(const BatchArgs& args);
// Decimal digits at the start of a text, as Number reads a field.
int LeadingNumber(const std::string& text);
// "COM port,baud rate,format code,Modbus mode": the first four numbers (0 when missing).
std::array<int, 4> SplitLinkText(const std::string& text);
// Folder and name of a path; both "\" and "/" separate. No separator: empty folder.
std::pair<std::string, std::string> SplitAtLastSeparator(const std::string& path);
// The path with every "\" as "/", as the platform opens it.
std::string LocalPath(const std::string& path);
// A dotted IPv4 text as a number whose high byte is the first part;
// 255.255.255.255 for a text that is not one.
std::uint32_t ParseDottedAddress(const std::string& text);

}  // namespace blx
