#include "modules/framework/ui/module_icon.h"

namespace fw::ui {

// The module's own definition (made by its build) takes the place of this
// one; libraries and tests without a kind keep it.
__attribute__((weak)) const char* ModuleKindIconSvg() { return nullptr; }

wxBitmapBundle ModuleKindIcon() {
  const char* svg = ModuleKindIconSvg();
  return svg ? wxBitmapBundle::FromSVG(svg, wxSize(16, 16)) : wxBitmapBundle();
}

}  // namespace fw::ui
