/*
 * Puts byte streams on the wx clipboard and reads them back, holding it open by a locker for the
 * length of each call.
 */
#include "brellix/ui/wx_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace blxui {

bool WxClipboard::SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) {
  wxClipboardLocker lock;
  if (!lock) return false;
  auto* data = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(format)));
  data->SetData(bytes.size(), bytes.data());
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  return wxTheClipboard->SetData(data);
}

std::optional<std::vector<std::uint8_t>> WxClipboard::GetData(const std::string& format) {
  wxClipboardLocker lock;
  const wxDataFormat id(wxString::FromUTF8(format));
  // An unopened clipboard and a missing format look the same to the caller.
  if (!lock || !wxTheClipboard->IsSupported(id)) return std::nullopt;
  wxCustomDataObject data(id);
  if (!wxTheClipboard->GetData(data)) return std::nullopt;
  const auto* begin = static_cast<const std::uint8_t*>(data.GetData());
  // Exactly the size the clipboard reports; the paste checks every count.
  return std::vector<std::uint8_t>(begin, begin + data.GetSize());
}

}  // namespace blxui
