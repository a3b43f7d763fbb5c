// Where a top-level window opens: centred on its parent while the parent is
// on the display. A parent not shown yet, hidden, or in a window another
// client destroyed has no place on the screen; wx asks it for one anyway
// and logs "ClientToScreen cannot work when toplevel window is not shown".
// The window then opens centred on the screen.
#pragma once

#include <wx/toplevel.h>

namespace qrv {

void CentreOnOwner(wxTopLevelWindow& window);

}  // namespace qrv
