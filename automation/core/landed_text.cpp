#include "automation/core/landed_text.h"

#include <algorithm>
#include <cctype>

#include "automation/core/typed_input.h"

namespace qrv::explore {
namespace {

std::string WithoutBlanksAround(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Holds(const Bytes& block, const std::string& text) {
  return std::search(block.begin(), block.end(), text.begin(), text.end()) != block.end();
}

// What the device holds where the text starts: the text up to where the
// blocks part from it, and what follows there up to a zero byte.
std::string Landed(const std::string& text, const std::vector<Bytes>& blocks) {
  std::size_t best = 0;
  std::string landed;
  for (std::size_t length = text.size(); length > 0 && best == 0; --length) {
    const std::string start = text.substr(0, length);
    for (const Bytes& block : blocks) {
      const auto at = std::search(block.begin(), block.end(), start.begin(), start.end());
      if (at == block.end()) continue;
      best = length;
      // A few bytes past the text's length, up to the field's end (a zero).
      const std::size_t room = std::min(static_cast<std::size_t>(block.end() - at), text.size() + 8);
      const auto end = std::find(at, at + static_cast<std::ptrdiff_t>(room), std::uint8_t{0});
      landed.assign(at, end);
      break;
    }
  }
  return best == 0 ? std::string() : landed;
}

}  // namespace

bool JudgedAsText(const std::string& shown) {
  bool letter = false;
  for (unsigned char c : shown) {
    if (c < 0x20 || c > 0x7E) return false;
    if (std::isalpha(c) && !std::isxdigit(c) && c != 'x' && c != 'X') letter = true;
  }
  return letter;
}

std::string NotLanded(const std::string& where, const std::string& shown, const std::vector<Bytes>& blocks) {
  const std::string text = WithoutBlanksAround(shown);
  if (text.empty() || blocks.empty()) return "";
  for (const Bytes& block : blocks)
    if (Holds(block, text)) return "";
  const std::string landed = Landed(text, blocks);
  return "not landed: " + where + ": showed " + QuotedText(shown) + " when applied, the device holds " +
         (landed.empty() ? std::string("no such text") : QuotedText(landed));
}

}  // namespace qrv::explore
