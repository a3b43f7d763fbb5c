// The program's own icons, drawn at start: the 12 toolbar pictures (also
// beside the menu items) and the 21 workspace node pictures by node type.
#pragma once

#include <wx/bitmap.h>

namespace blxui {

// Index 0-11 in toolbar order (New, Open, Save, Close, Communication
// Setting, Upload, Download, Move Up, Move Down, Move Top, Move Bottom,
// MODBUS Advance Wizard).
wxBitmap ToolbarIcon(int index);
wxBitmap NodeIcon(int nodeType);

}  // namespace blxui
