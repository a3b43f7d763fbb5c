/*
 * Turns the text of grid cells into numbers and checks it, without any state. IsDottedIpText is
 * the strict gate for addresses. DottedIpValue does not check again but reads whatever it is
 * given, so callers check first.
 */
#include "common/core/grid/cell_text_checks.h"

#include "common/core/net/ipv4_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qrv::grid {

bool IsDottedIpText(const std::string& text) {
  if (text.size() < 7 || text.size() > 15) return false;
  if (std::count(text.begin(), text.end(), '.') != 3) return false;
  unsigned part = 0, digits = 0, parts = 0;
  bool all255 = true;
  // Runs one place past the end, so the last part is closed by the same branch that a dot takes.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      if (digits == 0 || part > 255) return false;
      all255 = all255 && part == 255;
      ++parts;
      part = digits = 0;
    } else if (std::isdigit(static_cast<unsigned char>(text[i])) && digits < 3) {
      part = part * 10 + static_cast<unsigned>(text[i] - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 4 && !all255;
}

std::uint32_t DottedIpValue(const std::string& text) {
  std::uint32_t address = 0;
  std::size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? dot : dot - start);
    address = (address << 8) | (DecimalCellValue(part).value_or(0) & 0xFF);
    start = dot == std::string::npos ? text.size() : dot + 1;
  }
  return address;
}

std::string DottedIpText(std::uint32_t a) { return Ipv4Text(a); }

std::optional<std::uint32_t> DecimalCellValue(const std::string& text) {
  std::uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> HexCellValue(const std::string& text) {
  if (text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

bool FitsDArea(std::uint32_t start, std::uint32_t quantity) {
  // Added in 64 bits, as a 32-bit sum could wrap and seem to fit. From 4000, 96 registers end at
  // 4096 and fit; 97 would cross into the second area.
  const std::uint64_t end = std::uint64_t{start} + quantity;
  return start < 4096 ? end <= 4096 : end <= 10000;
}

}  // namespace qrv::grid
