// The masked hex edit's rules, without a control: which characters are
// accepted, where a typed character lands in the mask, and how clearing,
// deleting and pasting rewrite the text. Every operation takes the
// control's text and selection and returns the new ones, or nothing when
// the text must stay as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrv {

struct HexEditState {
  std::string text;
  int selStart = 0;  // caret when equal to selEnd
  int selEnd = 0;
};

enum class HexMaskResult { Ok, LengthOutOfRange, NoDigitPosition };

inline constexpr const char* kHexMaskLengthMessage = "Mask length range in [2-254]";
inline constexpr const char* kDefaultHexMask = "##:##:##:##:##:##";

class HexEditMask {
 public:
  HexEditMask();

  // Ok clears the control's text (the caller empties it).
  HexMaskResult SetMask(const std::string& mask);
  void SetMaskLength(int digits);
  const std::string& GetMask() const { return m_mask; }

  void EnableInput(bool on) { m_inputEnabled = on; }
  void EnableMask(bool on) { m_maskEnabled = on; }
  bool InputEnabled() const { return m_inputEnabled; }
  bool MaskEnabled() const { return m_maskEnabled; }

  void SetHexChars();
  void SetDecimalChars();
  void SetOctalChars();
  void SetIpChars();
  // False and no change for an empty list; true clears the control's text.
  bool SetValidChars(const std::vector<unsigned>& chars);
  bool IsValidChar(unsigned ch) const;

  // A typed character (8 is Backspace).
  std::optional<HexEditState> Type(const HexEditState& state, unsigned ch) const;
  // Clear and cut: a selection reaching the end is removed, any other goes
  // back to the mask's blank form ("0" digits and its separators).
  std::optional<HexEditState> Clear(const HexEditState& state) const;
  // The Delete key: the selection, or the one character at the caret, cleared.
  std::optional<HexEditState> Delete(const HexEditState& state) const;
  // Clipboard text laid over the mask from the selection or the caret.
  std::optional<HexEditState> Paste(const HexEditState& state, const std::string& clip) const;

 private:
  void SetChars(const std::string& chars);
  static void Put(std::string& text, int pos, char ch);
  char Blank(int pos) const;

  bool m_inputEnabled = true;
  bool m_maskEnabled = true;
  std::string m_mask = kDefaultHexMask;
  std::vector<unsigned> m_validChars;
};

}  // namespace qrv
