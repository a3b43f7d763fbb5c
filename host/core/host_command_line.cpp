/*
 * Splits the program's arguments into the fields of a tool start and converts single fields to
 * numbers or module codes. ParseToolStart converts the first three fields and leaves link target
 * and product as text. The converters report no errors: unreadable input gives a fallback value,
 * which callers have to expect.
 */
#include "host/core/host_command_line.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>
#include <climits>
#include <utility>

#include "common/core/app/command_line.h"
#include "common/core/net/ipv4_text.h"

namespace qrv::host {

std::optional<ToolStart> ParseToolStart(const std::vector<std::string>& args) {
  CCommandLine commandLine;
  commandLine.SetSeparator(" ");
  commandLine.ParseArguments(args);
  // Fields after the fifth are ignored.
  if (commandLine.GetArgCount() < 5) return std::nullopt;
  ToolStart start;
  start.languageId = LeadingInt(commandLine.GetField(0));
  start.linkFieldsFlag = LeadingInt(commandLine.GetField(1));
  start.linkType = LeadingInt(commandLine.GetField(2));
  start.linkTarget = commandLine.GetField(3);
  start.productId = commandLine.GetField(4);
  return start;
}

int LeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps value far below the limit of long long, however long the
    // text. The sign is applied afterwards, so the lowest result is -INT_MAX.
    if (value > INT_MAX) {  // saturate instead of overflowing
      value = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

std::uint32_t ParseIPv4HostOrder(const std::string& text) {
  return ParseIpv4Text(text).value_or(0xFFFFFFFFu);
}

std::string ModuleCodeForProduct(const std::string& productId) {
  static const std::array<std::pair<const char*, const char*>, 6> table = {{
      {"00060000FF000003", "0203"},
      {"00060000FF000004", "0204"},
      {"00060000FF000103", "0103"},
      {"00060000FF000104", "0104"},
      {"00060000FF000206", "0206"},
      {"00060000FF000205", "0205"},
  }};
  for (const auto& [product, code] : table) {
    // The whole text must match: "00060000FF000103" gives "0103".
    if (productId == product) return code;
  }
  return productId;
}

}  // namespace qrv::host
