#include "host/core/host_command_line.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>
#include <climits>
#include <utility>

#include "common/core/ipv4_text.h"

namespace qrv::host {

std::vector<std::string> SplitHostArguments(const std::vector<std::string>& args) {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ' ';
    text += args[i];
  }
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    fields.push_back(text.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return fields;
}

std::optional<ToolStart> ParseToolStart(const std::vector<std::string>& args) {
  auto fields = SplitHostArguments(args);
  if (fields.size() < 5) return std::nullopt;
  ToolStart start;
  start.languageId = LeadingInt(fields[0]);
  start.linkFieldsFlag = LeadingInt(fields[1]);
  start.linkType = LeadingInt(fields[2]);
  start.linkTarget = fields[3];
  start.productId = fields[4];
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
    if (productId == product) return code;
  }
  return productId;
}

}  // namespace qrv::host
