/*
 * Compares the text a field showed with the bytes in the device's blocks. KeptFrom takes the
 * field's earlier text and notes how and where the blocks hold it; Judged uses that to tell
 * whether a new text can be checked at all; NotLandedAt then looks at the noted places, or falls
 * back on NotLanded's search through whole blocks. Both return an empty string when the text was
 * found or there was nothing to compare, and the finding otherwise.
 */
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

bool Printable(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c <= 0x7E; });
}

// A decimal number as a field shows one: a sign, digits, a decimal point.
bool IsNumber(const std::string& text) {
  // "-12.5" passes, "1.2.3" fails at its second point, and a lone sign or point fails for want of
  // a digit.
  std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
  bool digits = false, point = false;
  for (; at < text.size(); ++at) {
    if (std::isdigit(static_cast<unsigned char>(text[at]))) digits = true;
    else if (text[at] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

bool Holds(const Bytes& block, const std::string& text) {
  return std::search(block.begin(), block.end(), text.begin(), text.end()) != block.end();
}

// The text the block holds from offset up to a zero byte (or its end).
std::string TextAt(const Bytes& block, std::size_t offset) {
  const auto from = block.begin() + static_cast<std::ptrdiff_t>(offset);
  return std::string(from, std::find(from, block.end(), std::uint8_t{0}));
}

// What the device holds where the text starts: the text up to where the
// blocks part from it, and what follows there up to a zero byte.
std::string Landed(const std::string& text, const std::vector<Bytes>& blocks) {
  std::size_t best = 0;
  std::string landed;
  // Starts are tried from the longest down, so the first hit is the longest one. With "Pump hall"
  // shown and "Pump h" held before a zero, lengths 9 to 7 miss and 6 hits, which gives "Pump h".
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

std::string Finding(const std::string& where, const std::string& shown, const std::string& held) {
  return "not landed: " + where + ": showed " + QuotedText(shown) + " when applied, the device holds " + held;
}

}  // namespace

bool JudgedAsText(const std::string& shown) {
  bool letter = false;
  for (unsigned char c : shown) {
    if (c < 0x20 || c > 0x7E) return false;
    // "Beef" and "0x1F" could both be hexadecimal numbers and set nothing; the "P" of "Pump" is
    // enough to make it a text.
    if (std::isalpha(c) && !std::isxdigit(c) && c != 'x' && c != 'X') letter = true;
  }
  return letter;
}

KeptText KeptFrom(const std::string& before, const std::vector<Bytes>& blocks) {
  KeptText kept;
  kept.blockCount = blocks.size();
  const std::string text = WithoutBlanksAround(before);
  // The field stays Untold here, so Judged later decides by the typed text alone.
  if (text.empty() || !Printable(text)) return kept;
  if (IsNumber(text)) {
    kept.as = KeptText::As::Number;
    return kept;
  }
  // The field's text ended by a zero (or its block's end), as a record keeps a name.
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (auto at = blocks[b].begin();
         (at = std::search(at, blocks[b].end(), text.begin(), text.end())) != blocks[b].end(); ++at) {
      // A hit counts only if the text ends there too: "Pump" is passed over in "Pump hall". What
      // stands before it is not looked at, so the end of "Old Pump" counts as a place.
      const std::size_t offset = static_cast<std::size_t>(at - blocks[b].begin());
      if (TextAt(blocks[b], offset) == text) kept.places.push_back({b, offset});
    }
  if (!kept.places.empty()) kept.as = KeptText::As::Text;
  return kept;
}

bool Judged(const KeptText& kept, const std::string& shown) {
  switch (kept.as) {
    case KeptText::As::Number: return false;
    // The field is known to keep text, so even "1234" is judged, which JudgedAsText would turn
    // down for having no letter.
    case KeptText::As::Text: return !WithoutBlanksAround(shown).empty() && Printable(shown);
    case KeptText::As::Untold: break;
  }
  return JudgedAsText(shown);
}

std::string NotLanded(const std::string& where, const std::string& shown, const std::vector<Bytes>& blocks) {
  const std::string text = WithoutBlanksAround(shown);
  if (text.empty() || blocks.empty()) return "";
  // A hit anywhere is enough, also inside a longer text: "Pump" is found in "Pump hall".
  for (const Bytes& block : blocks)
    if (Holds(block, text)) return "";
  const std::string landed = Landed(text, blocks);
  return Finding(where, shown, landed.empty() ? std::string("no such text") : QuotedText(landed));
}

std::string NotLandedAt(const std::string& where, const std::string& shown, const KeptText& kept,
                        const std::vector<Bytes>& blocks) {
  // A place names its block by index, so with another number of blocks it could point at a
  // different block or past the last one.
  if (kept.as != KeptText::As::Text || kept.places.empty() || blocks.size() != kept.blockCount)
    return NotLanded(where, shown, blocks);
  const std::string text = WithoutBlanksAround(shown);
  if (text.empty()) return "";
  // One matching place is enough, as the earlier text may have stood elsewhere in the record by
  // chance. Each offset is checked against the block's size, since these blocks may be shorter
  // than those the places came from.
  for (const TextPlace& place : kept.places)
    if (place.offset < blocks[place.block].size() &&
        WithoutBlanksAround(TextAt(blocks[place.block], place.offset)) == text)
      return "";
  const TextPlace& first = kept.places.front();
  const Bytes& block = blocks[first.block];
  const std::string held = first.offset < block.size() ? TextAt(block, first.offset) : "";
  return Finding(where, shown, QuotedText(held) + " where the field's text was");
}

}  // namespace qrv::explore
