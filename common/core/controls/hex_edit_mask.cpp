/*
 * Computes what a masked edit's text and selection become after a key, clear, delete or paste. The
 * operations keep no text between calls: each takes the control's state, brings its selection into
 * range and returns a new state, or nothing when the input is refused. Only the mask, the accepted
 * characters and the two switches persist. In the mask '#' stands for a digit position and any
 * other character is a separator written as it is.
 */
#include "common/core/controls/hex_edit_mask.h"

#include <algorithm>

namespace qrv {
namespace {

constexpr unsigned kBackspace = 8;

char Upper(unsigned ch) {
  return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
}

// The control may report a selection outside its text; keep it inside.
HexEditState Normalised(const HexEditState& state) {
  HexEditState s = state;
  const int size = static_cast<int>(s.text.size());
  s.selStart = std::clamp(s.selStart, 0, size);
  s.selEnd = std::clamp(s.selEnd, 0, size);
  // The code below relies on start not exceeding end: over 5 characters, (9, 2) becomes (2, 5).
  if (s.selEnd < s.selStart) std::swap(s.selStart, s.selEnd);
  return s;
}

}  // namespace

// The accepted set starts out empty, so without this call no digit could be typed.
HexEditMask::HexEditMask() { SetHexChars(); }

// A refused mask leaves the previous one in force. Success guarantees at least one digit position.
HexMaskResult HexEditMask::SetMask(const std::string& mask) {
  if (mask.size() < 2 || mask.size() > 254) return HexMaskResult::LengthOutOfRange;
  if (mask.find('#') == std::string::npos) return HexMaskResult::NoDigitPosition;
  m_mask = mask;
  return HexMaskResult::Ok;
}

void HexEditMask::SetMaskLength(int digits) { SetMask(std::string(std::max(digits, 0), '#')); }

void HexEditMask::SetChars(const std::string& chars) {
  m_validChars.assign(chars.begin(), chars.end());
}

void HexEditMask::SetHexChars() { SetChars("0123456789ABCDEF"); }
void HexEditMask::SetDecimalChars() { SetChars("0123456789"); }
void HexEditMask::SetOctalChars() { SetChars("01234567"); }
void HexEditMask::SetIpChars() { SetChars(".0123456789"); }

// List letters in upper case: masked typing and Paste raise a letter before looking it up.
bool HexEditMask::SetValidChars(const std::vector<unsigned>& chars) {
  if (chars.empty()) return false;
  m_validChars = chars;
  return true;
}

bool HexEditMask::IsValidChar(unsigned ch) const {
  // Only the low byte is compared, so 0x141 counts as 0x41.
  return std::find(m_validChars.begin(), m_validChars.end(), ch & 0xFFu) != m_validChars.end();
}

// Overwrites inside the text and appends at its end, so a caller must never skip past the end;
// Type and Paste advance one position at a time.
void HexEditMask::Put(std::string& text, int pos, char ch) {
  if (pos < static_cast<int>(text.size()))
    text[pos] = ch;
  else
    text.push_back(ch);
}

char HexEditMask::Blank(int pos) const {
  // Text can be longer than the mask, and such positions blank to '0'.
  if (pos >= static_cast<int>(m_mask.size())) return '0';
  return m_mask[pos] == '#' ? '0' : m_mask[pos];
}

std::optional<HexEditState> HexEditMask::Type(const HexEditState& state, unsigned ch) const {
  if (!m_inputEnabled) return std::nullopt;
  HexEditState s = Normalised(state);
  const int maskSize = static_cast<int>(m_mask.size());

  if (!m_maskEnabled) {
    // Free text up to the mask's length, as a plain edit control takes it.
    if (ch == kBackspace) {
      if (s.selStart == s.selEnd && s.selStart > 0) --s.selStart;
      if (s.selStart == s.selEnd) return std::nullopt;
      s.text.erase(s.selStart, s.selEnd - s.selStart);
    } else {
      if (ch < 0x20 || ch > 0xFF || static_cast<int>(s.text.size()) >= maskSize)
        return std::nullopt;
      s.text.replace(s.selStart, s.selEnd - s.selStart, 1, static_cast<char>(ch));
      ++s.selStart;
    }
    s.selEnd = s.selStart;
    return s;
  }

  if (ch == kBackspace) {
    if (s.selStart == s.selEnd && s.selStart > 0) --s.selStart;
    if (s.selStart == s.selEnd) return std::nullopt;
    s.text.erase(s.selStart, s.selEnd - s.selStart);
    s.selEnd = s.selStart;
    return s;
  }

  const char c = Upper(ch);
  int pos = s.selStart;
  if (pos >= maskSize) return std::nullopt;
  const bool valid = IsValidChar(static_cast<unsigned char>(c));
  // A character outside the accepted set passes only when it is the very separator due at this
  // position.
  if (!valid && !(m_mask[pos] != '#' && c == m_mask[pos])) return std::nullopt;
  // Typing over a selection replaces it: it is cleared first (by the clear
  // rule), then the character goes to its start.
  if (s.selStart != s.selEnd) {
    // Over "12:34" with the first two characters selected, typing F clears to "00:34" and then
    // gives "F0:34" with the caret at 1.
    if (auto cleared = Clear(s)) s = *cleared;
    s.selEnd = s.selStart;
    pos = s.selStart;
  }
  if (valid) {
    // A digit typed at a separator brings the separator along: with mask "##:##", text "12" and
    // caret 2, typing a gives "12:A" and caret 4.
    if (m_mask[pos] != '#') {
      Put(s.text, pos, m_mask[pos]);
      ++pos;
    }
    if (pos < maskSize && m_mask[pos] == '#') {
      Put(s.text, pos, c);
      ++pos;
    }
  } else {
    Put(s.text, pos, c);
    ++pos;
  }
  s.selStart = s.selEnd = pos;
  return s;
}

std::optional<HexEditState> HexEditMask::Clear(const HexEditState& state) const {
  if (!m_inputEnabled) return std::nullopt;
  HexEditState s = Normalised(state);
  if (s.selStart == s.selEnd) return std::nullopt;
  // Only a selection reaching the end may shorten the text; removing characters from the middle
  // would shift later ones off their mask positions.
  if (s.selEnd == static_cast<int>(s.text.size())) {
    s.text.erase(s.selStart);
  } else {
    for (int i = s.selStart; i < s.selEnd; ++i) s.text[i] = Blank(i);
  }
  // The selection stays where it was, cut back to the text.
  s.selEnd = std::min(s.selEnd, static_cast<int>(s.text.size()));
  s.selStart = std::min(s.selStart, s.selEnd);
  return s;
}

std::optional<HexEditState> HexEditMask::Delete(const HexEditState& state) const {
  HexEditState s = Normalised(state);
  if (s.selStart == s.selEnd) {
    if (s.selStart >= static_cast<int>(s.text.size())) return std::nullopt;
    // A bare caret is widened to one character for Clear. In "12:34" at caret 1 this gives
    // "10:34"; on a separator the text stays the same.
    s.selEnd = s.selStart + 1;
  }
  auto cleared = Clear(s);
  if (cleared) cleared->selEnd = cleared->selStart;
  return cleared;
}

std::optional<HexEditState> HexEditMask::Paste(const HexEditState& state,
                                               const std::string& clip) const {
  if (!m_inputEnabled || clip.empty()) return std::nullopt;
  HexEditState s = Normalised(state);
  const int maskSize = static_cast<int>(m_mask.size());
  const int textSize = static_cast<int>(s.text.size());
  const int clipSize = static_cast<int>(clip.size());
  // With a selection it is overwritten; without one the text grows from the
  // caret into the room the mask has left, never past the clipboard text.
  int end = s.selStart != s.selEnd ? s.selEnd : maskSize + s.selStart - textSize;
  // Bounding by the clipboard length keeps the index into it valid, and bounding by the mask does
  // the same for the mask.
  end = std::min({end, s.selStart + clipSize, maskSize});
  if (end <= s.selStart) return std::nullopt;
  for (int i = s.selStart; i < end; ++i) {
    // Mask and clipboard advance together, so a separator uses up a clipboard character: "AABB" on
    // an empty "##:##" gives "AA:B". An unaccepted character at a digit position becomes '0'.
    char c = m_mask[i];
    if (c == '#') {
      const char typed = Upper(static_cast<unsigned char>(clip[i - s.selStart]));
      c = IsValidChar(static_cast<unsigned char>(typed)) ? typed : '0';
    }
    Put(s.text, i, c);
  }
  return s;
}

}  // namespace qrv
