/*
 * Reads the clipboard's text, holding the clipboard open only until the function returns, by
 * whichever path.
 */
#include "common/ui/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace qrv {

std::optional<wxString> ClipboardText() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_TEXT)) return std::nullopt;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return std::nullopt;
  return data.GetText();
}

}  // namespace qrv
