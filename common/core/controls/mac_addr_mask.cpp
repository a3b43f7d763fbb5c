#include "common/core/controls/mac_addr_mask.h"

#include <algorithm>

namespace qrv {

MacAddrMask::MacAddrMask() { m_hex.SetMask(kDefaultMacMask); }

bool MacAddrMask::SetMask(const std::string& mask) {
  return m_hex.SetMask(mask) == HexMaskResult::Ok;
}

std::optional<HexEditState> MacAddrMask::Type(const HexEditState& state, unsigned ch) const {
  if (ch == 8) return Backspace(state);
  return m_hex.Type(state, ch);
}

std::optional<HexEditState> MacAddrMask::Backspace(const HexEditState& state) const {
  HexEditState s = state;
  const int size = static_cast<int>(s.text.size());
  s.selStart = std::clamp(s.selStart, 0, size);
  s.selEnd = std::clamp(s.selEnd, 0, size);
  if (s.selEnd < s.selStart) std::swap(s.selStart, s.selEnd);
  if (s.selStart == s.selEnd && s.selStart > 0) --s.selStart;
  if (s.selStart == s.selEnd) return std::nullopt;
  if (s.selEnd == size) {
    // At the end the text gets shorter, as in a plain edit.
    s.text.erase(s.selStart);
  } else {
    // Inside, the digits go back to "0" and every group keeps its place.
    const std::string& mask = GetMask();
    for (int i = s.selStart; i < s.selEnd; ++i) {
      if (i < static_cast<int>(mask.size()) && mask[i] == '#') s.text[i] = '0';
    }
  }
  s.selEnd = s.selStart;
  return s;
}

}  // namespace qrv
