// Device texts are bytes, one character each: the windows show and take
// them as Latin-1 so every byte survives the round trip.
#pragma once

#include <wx/string.h>

#include <string>

namespace qrv {

inline wxString ByteTextToWx(const std::string& s) { return wxString(s.c_str(), wxConvISO8859_1); }

inline std::string WxToByteText(const wxString& s) {
  const wxCharBuffer b = s.mb_str(wxConvISO8859_1);
  return b.data() ? std::string(b.data()) : std::string();
}

}  // namespace qrv
