// Brellix's lists are the grid layer's row lists; the views and editors
// name its types as their own.
#pragma once

#include "common/core/grid/grid_list_model.h"

namespace blx::views {

using qrv::grid::Align;
using qrv::grid::Colour;
using qrv::grid::kBlack;
using qrv::grid::kBlue;
using qrv::grid::kListKeyDelete;
using qrv::grid::kRed;
using qrv::grid::kWhite;
using qrv::grid::ListCell;
using qrv::grid::ListColumn;
using qrv::grid::ListModel;
using qrv::grid::ListRow;

}  // namespace blx::views
