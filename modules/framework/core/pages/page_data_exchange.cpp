/*
 * Parses and checks edit texts, storing a number only after it has passed every check.
 */
#include "modules/framework/core/pages/page_data_exchange.h"

#include <cerrno>
#include <cstdlib>

namespace fw {

std::optional<std::string> ExchangeInt(const std::string& text, IntRange range, int& value) {
  const std::string notANumber = "Please enter an integer.";
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol leaves errno alone on success, so an old ERANGE would otherwise look like an overflow.
  errno = 0;
  const long parsed = std::strtol(begin, &end, 10);
  if (end == begin) return notANumber;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return notANumber;
  // On overflow strtol returns the limit of long, which could lie within the range where long is
  // 32 bits wide; errno tells the difference.
  if (errno == ERANGE || parsed < range.min || parsed > range.max) {
    return "Please enter an integer between " + std::to_string(range.min) + " and " +
           std::to_string(range.max) + ".";
  }
  value = static_cast<int>(parsed);
  return std::nullopt;
}

std::optional<std::string> CheckMaxChars(const std::string& text, int maxChars) {
  if (static_cast<int>(text.size()) <= maxChars) return std::nullopt;
  return "Please enter no more than " + std::to_string(maxChars) + " characters.";
}

}  // namespace fw
