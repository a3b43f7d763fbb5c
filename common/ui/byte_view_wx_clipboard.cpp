/*
 * Carries bytes over the screen's clipboard in a private binary format, with a text form beside it
 * for other programs. Each method opens the clipboard through a locker that closes it on every
 * return, and reports failure when it cannot be opened.
 */
#include "common/ui/byte_view_wx_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace qrv {

bool WxByteClipboard::Put(const std::vector<std::uint8_t>& bytes, const std::string& text) {
  wxClipboardLocker lock;
  if (!lock) return false;
  auto* both = new wxDataObjectComposite;
  auto* binary = new wxCustomDataObject(wxDataFormat(kBinaryClipFormat));
  binary->SetData(bytes.size(), bytes.data());
  // Marked as the preferred format of the two.
  both->Add(binary, true);
  both->Add(new wxTextDataObject(wxString::FromUTF8(text)));
  // The clipboard takes over the composite, which owns its two parts, so nothing is deleted here.
  return wxTheClipboard->SetData(both);
}

std::optional<std::vector<std::uint8_t>> WxByteClipboard::GetBytes() {
  wxClipboardLocker lock;
  const wxDataFormat format(kBinaryClipFormat);
  if (!lock || !wxTheClipboard->IsSupported(format)) return std::nullopt;
  wxCustomDataObject binary(format);
  if (!wxTheClipboard->GetData(binary)) return std::nullopt;
  const auto* data = static_cast<const std::uint8_t*>(binary.GetData());
  // Exactly the size the clipboard reports, nothing more.
  return std::vector<std::uint8_t>(data, data + binary.GetSize());
}

std::optional<std::string> WxByteClipboard::GetText() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_TEXT)) return std::nullopt;
  wxTextDataObject text;
  if (!wxTheClipboard->GetData(text)) return std::nullopt;
  return text.GetText().utf8_string();
}

}  // namespace qrv
