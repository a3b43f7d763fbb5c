/*
 * Centres a window on its parent, or on the screen when UsableBoxOwner refuses the parent, null
 * included.
 */
#include "common/ui/centre_on_owner.h"

#include "common/ui/box_owner.h"

namespace qrv {

void CentreOnOwner(wxTopLevelWindow& window) {
  window.Centre(UsableBoxOwner(window.GetParent()) ? wxBOTH : wxBOTH | wxCENTRE_ON_SCREEN);
}

}  // namespace qrv
