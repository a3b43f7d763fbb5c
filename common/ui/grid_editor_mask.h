// A cell editor takes only what its cell's input mask lets in ('9' a
// digit, 'a' a letter or digit, no more characters than the mask has), as
// the keys arrive: a refused character or paste never shows, as in a masked
// edit. The editor's text is then always one the model takes as typed;
// a text past the mask was put back to the cell's old one at the commit,
// without a word.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <string>

namespace qrv::grid {

// The mask of the cell being edited ("" lets everything in).
using EditMask = std::function<std::string()>;

// Called once by a grid window, when it is made: every editor control it
// creates from then on keeps to mask().
void KeepEditorsToMasks(wxGrid& grid, EditMask mask);

}  // namespace qrv::grid
