#include "common/ui/byte_text.h"

#include <wx/clntdata.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace qrv {
namespace {

class ByteLimit : public wxClientData {
 public:
  explicit ByteLimit(std::size_t maxBytes) : maxBytes(maxBytes) {}
  std::size_t maxBytes;
};

std::size_t BytesOf(const wxString& text) {
  return DeviceTextBytes(TypedText(text), DeviceCodePage());
}

}  // namespace

wxString ShowDeviceText(const std::string& bytes) {
  return wxString::FromUTF8(DecodeDeviceText(bytes, DeviceCodePage()));
}

std::string MaskInputText(const wxString& text) {
  std::string out;
  for (wxUniChar c : text) out += c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
  return out;
}

void LimitDeviceBytes(wxTextCtrl* edit, std::size_t maxBytes) {
  // A character is at least one byte: the edit's own limit never cuts more.
  edit->SetMaxLength(maxBytes == kNoByteLimit ? 0 : static_cast<unsigned long>(maxBytes));
  if (auto* limit = dynamic_cast<ByteLimit*>(edit->GetClientObject())) {
    limit->maxBytes = maxBytes;  // a new limit for the same edit
    return;
  }
  edit->SetClientObject(new ByteLimit(maxBytes));
  edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& event) {
    event.Skip();
    const std::size_t maxBytes = DeviceByteLimit(edit);
    wxString text = edit->GetValue();
    if (BytesOf(text) <= maxBytes) return;
    // What was just typed or pasted stands before the caret.
    long caret = std::min<long>(edit->GetInsertionPoint(), static_cast<long>(text.length()));
    while (caret > 0 && BytesOf(text) > maxBytes) text.erase(static_cast<std::size_t>(--caret), 1);
    while (!text.empty() && BytesOf(text) > maxBytes) text.RemoveLast();
    edit->ChangeValue(text);
    edit->SetInsertionPoint(caret);
    wxBell();
  });
}

std::size_t DeviceByteLimit(wxWindow* edit) {
  auto* limit = edit ? dynamic_cast<ByteLimit*>(edit->GetClientObject()) : nullptr;
  return limit ? limit->maxBytes : kNoByteLimit;
}

}  // namespace qrv
