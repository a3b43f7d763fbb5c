#include "common/ui/when_mapped.h"

#include "common/ui/lost_window_guard.h"
#include "common/ui/toolkit/map_signal.h"

namespace qrv {

WhenMapped::WhenMapped(wxTopLevelWindow& window) : m_window(window) {
  m_timer.Bind(wxEVT_TIMER, &WhenMapped::OnTimer, this);
  GtkWidget* widget = m_window.GetHandle();
  m_mapHandler = toolkit::ConnectMapEvent(widget, &WhenMapped::OnMapped, this);
  // No widget: nothing tells of the mapping, the window counts as up.
  m_mapped = m_mapHandler == 0 || toolkit::Mapped(widget);
}

WhenMapped::~WhenMapped() {
  m_timer.Stop();
  // A window another client destroyed may have lost its handlers already.
  toolkit::DisconnectMapEvent(m_window.GetHandle(), m_mapHandler);
}

void WhenMapped::Run(std::function<void()> action) {
  if (WindowLost(m_window)) return;
  m_actions.push_back(std::move(action));
  if (m_mapped) Schedule();
}

void WhenMapped::Schedule() {
  // From a timer, not from the caller nor from an idle call: a box the
  // action opens runs its loop as one opened by a command does.
  if (!m_timer.IsRunning()) m_timer.StartOnce(1);
}

void WhenMapped::OnTimer(wxTimerEvent&) {
  std::vector<std::function<void()>> actions;
  actions.swap(m_actions);
  for (auto& action : actions) {
    if (!WindowLost(m_window)) action();
  }
}

int WhenMapped::OnMapped(void*, void*, void* self) {
  auto* when = static_cast<WhenMapped*>(self);
  if (!when->m_mapped) {
    when->m_mapped = true;
    if (!when->m_actions.empty()) when->Schedule();
  }
  return 0;  // GTK's own handling goes on
}

}  // namespace qrv
