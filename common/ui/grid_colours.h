// The grid layer's colours as the toolkit takes them.
#pragma once

#include <wx/colour.h>

#include "common/core/grid/grid_model.h"

namespace qrv::grid {

inline wxColour ToWxColour(Rgb c) { return wxColour(c.r, c.g, c.b); }

}  // namespace qrv::grid
