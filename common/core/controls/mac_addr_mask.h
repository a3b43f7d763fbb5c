// The text rules of the MAC address edit: typing, clearing and pasting as
// the hex edit's mask does them, but Backspace inside the text puts "0" on
// the digit places instead of closing the gap, so the groups keep their
// places, and a mask is refused without a message.
#pragma once

#include <optional>
#include <string>

#include "common/core/controls/hex_edit_mask.h"

namespace qrv {

inline constexpr const char* kDefaultMacMask = "##:##:##:##:##:##";

class MacAddrMask {
 public:
  MacAddrMask();

  // A mask of 2-254 characters with at least one "#"; true empties the text
  // (the caller does that).
  bool SetMask(const std::string& mask);
  const std::string& GetMask() const { return m_hex.GetMask(); }

  // A typed character (8 is Backspace).
  std::optional<HexEditState> Type(const HexEditState& state, unsigned ch) const;
  // Clear and cut: as the hex edit does.
  std::optional<HexEditState> Clear(const HexEditState& state) const { return m_hex.Clear(state); }
  std::optional<HexEditState> Paste(const HexEditState& state, const std::string& clip) const {
    return m_hex.Paste(state, clip);
  }

 private:
  std::optional<HexEditState> Backspace(const HexEditState& state) const;

  HexEditMask m_hex;  // hex digits, upper case only
};

}  // namespace qrv
