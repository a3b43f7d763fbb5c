// The user's ways back to a refused field (automation/core/refusal_path.h)
// as the walk's steps in the window in front: a leave clicks a check box,
// else picks another drop-down, else types another field's own text again
// by keys (clicked into, ended by Tab), a pick clicks the
// drop-down beside the field and picks the item, a retype types the
// refused text into the field by keys and leaves it by Tab. Each is decided
// and recorded as the walk's chosen steps are, so a replay takes it again.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <optional>

#include "automation/core/explore_walk.h"
#include "automation/core/refusal_path.h"
#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_oracles.h"

namespace qrv::explore {

class RefusalPathSteps {
 public:
  // The path's next step in the window in front, before the walk chooses;
  // none when no path is under way there (a field refused since the last
  // step, in that window, starts one).
  std::optional<Step> Next(const Scene& scene, Oracles& oracles, const Actions& actions);

 private:
  std::optional<Step> Leave(const Targets& targets);
  RefusalPath m_path;
  wxWeakRef<wxTextCtrl> m_field;
  wxWeakRef<wxControlWithItems> m_list;  // the drop-down beside it
  int m_boxesAtMove = 0;
  int m_leaves = 0;
};

}  // namespace qrv::explore
