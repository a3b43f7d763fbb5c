/*
 * Decides whether a committed text still stands for what was typed. LostInput first lets pass an
 * input that was told about or that SameAsFormatted accepts, and only then names what happened to
 * the rest. SameAsFormatted trims both texts and tries the readings from strict to loose: letters,
 * decimal value, hexadecimal value. The functions keep no state.
 */
#include "automation/core/typed_input.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace qrv::explore {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The whole text as a decimal number (strtold also reads "0x1F" and "1e9");
// none for "nan", "inf" or a text with more behind the number.
std::optional<long double> Decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c)) && std::toupper(static_cast<unsigned char>(c)) != 'E' &&
        std::toupper(static_cast<unsigned char>(c)) != 'X' && !std::isxdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return value;
}

// The whole text as hexadecimal digits, with or without 0x; at most 16 digits.
std::optional<unsigned long long> Hexadecimal(std::string text) {
  // A bare "0x" keeps its x and so fails the digit check below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
  // Sixteen digits fill 64 bits, so stoull below cannot run out of range and throw.
  if (text.empty() || text.size() > 16) return std::nullopt;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoull(text, nullptr, 16);
}

}  // namespace

bool SameAsFormatted(const std::string& entered, const std::string& shown) {
  const std::string a = Trimmed(entered), b = Trimmed(shown);
  if (EqualIgnoringCase(a, b)) return true;
  // A number field takes a blank for its zero.
  if (a.empty()) return Decimal(b) == 0.0L;
  if (const auto x = Decimal(a), y = Decimal(b); x && y && *x == *y) return true;
  // Reached by "0x1F" against "1F": the second is no decimal, but both read as 31 here.
  if (const auto x = Hexadecimal(a), y = Hexadecimal(b); x && y && *x == *y) return true;
  return false;
}

std::string LostInput(const TypedInput& input) {
  if (input.told || SameAsFormatted(input.entered, input.after)) return "";
  // Tested before the blank case, so a field that was empty before and is empty again "went back
  // to ''".
  if (input.after == input.before) return "went back to " + QuotedText(input.before);
  if (Trimmed(input.after).empty()) return "vanished";
  return "became " + QuotedText(input.after);
}

std::string QuotedText(const std::string& text, std::size_t limit) {
  // The dots count towards the limit, the quotes do not: at 40, a text of 41 characters keeps 37
  // and gets "...". A limit has to be at least 3.
  std::string s = text.size() > limit ? text.substr(0, limit - 3) + "..." : text;
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return "'" + s + "'";
}

}  // namespace qrv::explore
