#include "common/ui/close_when_free.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <vector>

#include "common/ui/modal_loop_order.h"
#include "common/ui/toolkit/close_request.h"
#include "common/ui/work_on_stack.h"

namespace qrv {

CloseWhenFree::CloseWhenFree(wxTopLevelWindow& window, Unrefusable unrefusable)
    : m_window(window), m_unrefusable(unrefusable) {
  wxEvtHandler::AddFilter(this);
  m_window.Bind(wxEVT_CLOSE_WINDOW, &CloseWhenFree::OnClose, this);
  m_timer.Bind(wxEVT_TIMER, &CloseWhenFree::OnTick, this);
  m_closeWatch = toolkit::WatchCloseRequests(m_window.GetHandle(), &CloseWhenFree::OnCloseRequest, this);
}

CloseWhenFree::~CloseWhenFree() {
  toolkit::StopWatchingCloseRequests(m_closeWatch);
  m_timer.Stop();
  wxEvtHandler::RemoveFilter(this);
  m_window.Unbind(wxEVT_CLOSE_WINDOW, &CloseWhenFree::OnClose, this);
}

bool CloseWhenFree::ModalOpen() const { return !ModalLoopOrder::Instance().Loops().empty(); }

int CloseWhenFree::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_MENU_OPEN && type != wxEVT_MENU_CLOSE) return Event_Skip;
  auto& menu = static_cast<wxMenuEvent&>(event);
  if (!menu.IsPopup() || !menu.GetMenu()) return Event_Skip;
  if (type == wxEVT_MENU_OPEN) m_popups.insert(menu.GetMenu());
  else m_popups.erase(menu.GetMenu());
  return Event_Skip;
}

bool CloseWhenFree::Free() const {
  if (ModalOpen() || !m_popups.empty()) return false;
  // Before the main loop runs (start-up, a module's search of a tool start
  // pumping events) the caller's work is still on the stack too.
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop && loop->IsMain() && !WorkOnStack();
}

void CloseWhenFree::OnClose(wxCloseEvent& event) {
  if (Free()) {
    m_pending = false;
    m_deferred = false;
    event.Skip();
    return;
  }
  const bool duringWork = !ModalOpen() && m_popups.empty();
  if (m_unrefusable == Unrefusable::LeftToWindow && (!event.CanVeto() || !duringWork)) {
    event.Skip();
    return;
  }
  if (event.CanVeto() && !m_pending) {
    event.Veto();
    // Asked while work pumps the window's events (a search, a transfer
    // behind its progress window): the close is asked again, as the user
    // asked it, once that work has returned. Under a box it stays refused.
    if (duringWork) {
      m_deferred = true;
      if (!m_timer.IsRunning()) m_timer.Start(50);
    }
    return;
  }
  // Not now, but certainly: the boxes end, the work under them returns,
  // and the close is done again from the main loop.
  m_pending = true;
  EndLastBox();
  if (!m_timer.IsRunning()) m_timer.Start(50);
}

void CloseWhenFree::OnCloseRequest(void* self) {
  auto& me = *static_cast<CloseWhenFree*>(self);
  // wx drops the request of a disabled window, and every window is disabled
  // while a progress window's work runs: the user's close was lost. Asked
  // here, it is refused under a box as before, and done once work returns.
  if (!me.m_window.IsEnabled()) me.m_window.Close(false);
}

void CloseWhenFree::OnTick(wxTimerEvent&) {
  if (!Free()) {
    if (m_pending) EndLastBox();
    return;
  }
  m_timer.Stop();
  if (m_pending) {
    m_window.Close(true);
  } else if (m_deferred) {
    m_deferred = false;
    m_window.Close(false);
  }
}

void CloseWhenFree::EndLastBox() {
  const std::vector<wxDialog*> loops = ModalLoopOrder::Instance().Loops();
  if (loops.empty()) return;
  // Only the innermost loop can end: ending a box under another's loop
  // would quit that other loop instead. So not while the last loop begun is
  // a box of GTK's own or one already ending: the next tick comes back.
  wxDialog* box = loops.back();
  if (!box->IsModal()) return;
  // As the user's Escape or the title bar's close: the box answers with
  // its Cancel (or its only button), and the dialog's own close runs.
  box->Close(true);
  if (box->IsModal()) box->EndModal(wxID_CANCEL);
}

}  // namespace qrv
