/*
 * Sorts pasted text into a whole address, digits for one part, or a refusal, and words the message
 * for the refusal. The text is trimmed first, then tried as an address, and only then spliced into
 * the part's own text and range-checked.
 */
#include "common/core/net/ipv4_paste.h"

#include <algorithm>

#include "common/core/net/ipv4_text.h"

namespace qrv {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Empty text does not count as digits, so std::stoi below never sees an empty string.
bool Digits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && Blank(text[first])) ++first;
  while (last > first && Blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

Ipv4Paste ReadIpv4Paste(const std::string& pasted, const std::string& partText, std::size_t from,
                        std::size_t to) {
  Ipv4Paste result;
  const std::string text = Trimmed(pasted);
  if (text.empty()) return result;
  if (const auto address = ParseIpv4Text(text)) {
    result.kind = Ipv4Paste::Kind::Address;
    // The top byte comes first: for 0xC0A80105 the shifts 24, 16, 8, 0 give 192, 168, 1, 5.
    for (int i = 0; i < 4; ++i) result.octets[static_cast<std::size_t>(i)] = static_cast<int>(*address >> (24 - 8 * i) & 0xFF);
    return result;
  }
  if (!Digits(text)) {
    result.kind = Ipv4Paste::Kind::Neither;
    return result;
  }
  // Clamping to before from keeps from <= to <= size; substr would throw on a start past the end.
  to = std::min(to, partText.size());
  from = std::min(from, to);
  const std::string part = partText.substr(0, from) + text + partText.substr(to);
  // A part that held something other than digits takes no digits either.
  if (!Digits(part)) {
    result.kind = Ipv4Paste::Kind::Neither;
    return result;
  }
  // The length test runs first, so std::stoi cannot overflow on a long run of digits. It also
  // refuses "0007", though its value is small.
  if (part.size() > 3 || std::stoi(part) > 255) {
    result.kind = Ipv4Paste::Kind::PartTooLarge;
    return result;
  }
  result.kind = Ipv4Paste::Kind::Part;
  result.part = part;
  return result;
}

std::string NotAnIpv4AddressMessage(const std::string& pasted) {
  // Enough of the text to know it again; a copy of a whole page is not shown.
  constexpr std::size_t kShown = 40;
  std::string shown = Trimmed(pasted);
  if (shown.size() > kShown) {
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    shown = shown.substr(0, cut) + "...";
  }
  // Line breaks inside the text become spaces, keeping the message on one line.
  for (char& c : shown)
    if (Blank(c)) c = ' ';
  return "\"" + shown + "\" is not an IP address. Paste an address such as 192.168.1.5, or a number from 0 to 255 into one of its parts.";
}

}  // namespace qrv
