// The lost-input oracle, without a window: once a typed text is committed
// (Return, Tab, a click elsewhere, the focus lost), the control shows what
// was typed as the control formats it, or the program said why not (a box
// came up). A text that silently goes back, vanishes or becomes another is
// a finding.
#pragma once

#include <cstddef>
#include <string>

namespace qrv::explore {

struct TypedInput {
  std::string before;   // the control's text before the typing
  std::string entered;  // its text once typed, before the commit: what the user saw typed
  std::string after;    // its text after the commit
  bool told = false;    // a box or dialog came up since the typing
};

// True when shown is entered as a control formats a text: the same but for
// blanks around it or the letters' case, or the same number (leading
// zeros, trailing decimal zeros, a sign, hexadecimal with or without 0x;
// a blank shown as zero).
bool SameAsFormatted(const std::string& entered, const std::string& shown);

// Empty when the typed text stands (as formatted) or the program said why
// not; else what happened to it ("went back to '5'", "vanished",
// "became '7'").
std::string LostInput(const TypedInput& input);

// A text for a report: quoted, cut at limit characters, line breaks as blanks.
std::string QuotedText(const std::string& text, std::size_t limit = 40);

}  // namespace qrv::explore
