/*
 * Tells whether sent keys and clicks are still under way, from the counts of display marks and the
 * state of the event loop and toolkit.
 */
#include "automation/ui/explore_input_taken.h"

#include <wx/evtloop.h>

#include "common/ui/toolkit/automation/input_marks.h"

namespace qrv::explore {

bool YieldHoldsInput() {
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
}

void SendInputMark() { toolkit::SendDisplayMark(); }

unsigned long InputMarksSent() { return toolkit::DisplayMarksSent(); }

const char* InputWaitingFor() {
  // Asked in the order input travels, so the first stage still holding some is the one named.
  if (toolkit::DisplayMarksBack() != toolkit::DisplayMarksSent()) return "the X server's report of the input";
  if (YieldHoldsInput()) return "the end of a yield that holds input aside";
  if (toolkit::ToolkitQueueHoldsEvent()) return "the toolkit's queue";
  if (toolkit::ButtonHeldByKey()) return "the release of a button a key pressed";
  return nullptr;
}

}  // namespace qrv::explore
