// Colour values of the form 0x00BBGGRR as wx colours and back.
#pragma once

#include <wx/colour.h>

#include "common/core/controls/hyperlink_link.h"

namespace qrv {

inline wxColour ToWxColour(ColourRef c) {
  return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline ColourRef ToColourRef(const wxColour& c) {
  return static_cast<ColourRef>(c.Red()) | (static_cast<ColourRef>(c.Green()) << 8) |
         (static_cast<ColourRef>(c.Blue()) << 16);
}

}  // namespace qrv
