/*
 * Moves texts between code page bytes and the window's characters, and limits an edit by encoded
 * bytes, not by characters.
 */
#include "common/ui/byte_text.h"

#include "common/ui/text_limit.h"

namespace qrv {
namespace {

std::size_t BytesOf(const wxString& text) {
  return DeviceTextBytes(TypedText(text), DeviceCodePage());
}

}  // namespace

wxString ShowDeviceText(const std::string& bytes) {
  return wxString::FromUTF8(DecodeDeviceText(bytes, DeviceCodePage()));
}

std::string MaskInputText(const wxString& text) {
  std::string out;
  // One '?' stands for one character, so the positions against the mask do not shift.
  for (wxUniChar c : text) out += c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
  return out;
}

void LimitDeviceBytes(wxTextCtrl* edit, std::size_t maxBytes) {
  LimitText(edit, maxBytes, &BytesOf);
}

std::size_t DeviceByteLimit(wxWindow* edit) {
  return TextLimitOf(edit, &BytesOf).value_or(kNoByteLimit);
}

}  // namespace qrv
