#include "common/ui/held_input_yield.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include "common/ui/toolkit/yield_turn.h"
#include "common/ui/work_on_stack.h"

namespace qrv {

namespace {

void ServeQueue() {
  if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

}  // namespace

void ServeWindowsHoldingInput() {
  // A device's wait off the window's thread has no windows to serve.
  if (!wxThread::IsMain()) return;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop || !wxTheApp) return;
  // wx serves its own queue inside a yield only when the yield takes every
  // kind of event: the queue is served from the toolkit's turn inside this
  // one, where wx keeps what the yield holds aside for later.
  toolkit::RunAtNextTurn(&ServeQueue);
  const WorkServesWindows serving;
  loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
}

}  // namespace qrv
