#include "common/ui/work_on_stack.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace qrv {

bool WorkOnStack() {
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  if (active && active->IsYielding()) return true;
  // A box or chooser opened inside a yield runs a loop of its own; the
  // yield under it is still the main loop's.
  const wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
  return main && main->IsYielding();
}

}  // namespace qrv
