// The pictogram of the module's kind of device (an Ethernet module, a
// gateway, a controller ...), drawn from framework/ui/icons/<kind>.svg, which
// the module's build names (qrv_device_module KIND) and compiles in. The
// module's window carries it, so its tab and the host's tree entry show
// what the module serves.
#pragma once

#include <wx/bmpbndl.h>

namespace fw::ui {

// The SVG text of this module's kind; null in a library that names none.
const char* ModuleKindIconSvg();

// That pictogram at 16 x 16 (any size the screen needs); empty without one.
wxBitmapBundle ModuleKindIcon();

}  // namespace fw::ui
