#include "common/ui/modal_loop_order.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace qrv {
namespace {

bool AmongTopLevelWindows(const wxDialog* dialog) {
  const auto& tops = wxTopLevelWindows;
  return std::find(tops.begin(), tops.end(), dialog) != tops.end();
}

// The toolkit's own choosers (wxFileDialog, wxDirDialog on GTK) are no
// top-level windows of wx's list: entered while alive, they are kept here
// until they are destroyed.
std::set<const wxDialog*>& ChoosersAlive() {
  static auto* alive = new std::set<const wxDialog*>;
  return *alive;
}

void FollowChooser(wxDialog& dialog) {
  if (AmongTopLevelWindows(&dialog) || !ChoosersAlive().insert(&dialog).second) return;
  dialog.Bind(wxEVT_DESTROY, [&dialog](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == &dialog) ChoosersAlive().erase(&dialog);
  });
}

bool StillThere(const wxDialog* dialog) { return AmongTopLevelWindows(dialog) || ChoosersAlive().count(dialog) > 0; }

// A dialog of wx's own loop, in it now. A box of GTK's own runs a loop that
// a wx dialog's end does not quit; a dialog whose start another hook refused
// never began its loop.
bool InItsLoop(const wxDialog* dialog) { return StillThere(dialog) && dialog->IsModal(); }

// Made as the library loads, before any window: the first hook registered
// is the last the toolkit asks, so a start refused by another never enters.
[[maybe_unused]] const bool kWatching = (ModalLoopOrder::Instance(), true);

}  // namespace

ModalLoopOrder& ModalLoopOrder::Instance() {
  // Never destroyed: the toolkit's list of hooks may go first at exit.
  static ModalLoopOrder* order = new ModalLoopOrder;
  return *order;
}

bool ModalLoopOrder::Innermost(const wxDialog& dialog) const {
  const auto at = std::find(m_entered.rbegin(), m_entered.rend(), &dialog);
  if (at == m_entered.rend()) return true;
  return std::none_of(m_entered.rbegin(), at, InItsLoop);
}

void ModalLoopOrder::WhenInnermost(wxDialog& dialog, std::function<void()> action) {
  if (Innermost(dialog)) {
    action();
    return;
  }
  m_waiting[&dialog] = std::move(action);
}

std::vector<wxDialog*> ModalLoopOrder::Loops() const {
  std::vector<wxDialog*> loops;
  std::copy_if(m_entered.begin(), m_entered.end(), std::back_inserter(loops), StillThere);
  return loops;
}

int ModalLoopOrder::Enter(wxDialog* dialog) {
  if (!dialog) return wxID_NONE;
  FollowChooser(*dialog);
  // The generic box enters again from the dialog's ShowModal it calls.
  const bool again = std::find(m_entered.begin(), m_entered.end(), dialog) != m_entered.end();
  // Left out: a dialog gone meanwhile.
  std::erase_if(m_entered, [dialog](wxDialog* entered) { return entered == dialog || !StillThere(entered); });
  m_entered.push_back(dialog);
  if (!again) Tell(*dialog, &Watcher::begun);
  return wxID_NONE;
}

void ModalLoopOrder::Exit(wxDialog* dialog) {
  const bool left = std::erase(m_entered, dialog) > 0;
  m_waiting.erase(dialog);
  // Back in the loop below: the end waiting there comes from it, not from
  // the ending loop, whose quit it would take again.
  RunWaitingNowInnermost();
  // The generic box's second exit finds it gone already.
  if (left && dialog) Tell(*dialog, &Watcher::ended);
}

void ModalLoopOrder::Tell(wxDialog& dialog, std::function<void(wxDialog&)> Watcher::*what) {
  const auto watches = m_watches;
  for (const auto& [id, watcher] : watches)
    if (m_watches.count(id) && watcher.*what) (watcher.*what)(dialog);
}

void ModalLoopOrder::RunWaitingNowInnermost() {
  for (auto it = m_waiting.begin(); it != m_waiting.end();) {
    if (!Innermost(*it->first)) {
      ++it;
      continue;
    }
    wxDialog* dialog = it->first;
    std::function<void()> action = std::move(it->second);
    it = m_waiting.erase(it);
    dialog->CallAfter([this, dialog, action] {
      // Another loop may have begun above it meanwhile.
      if (InItsLoop(dialog)) WhenInnermost(*dialog, action);
    });
  }
}

ModalLoopOrder::Watch::Watch(std::function<void(wxDialog&)> begun, std::function<void(wxDialog&)> ended) {
  ModalLoopOrder& order = Instance();
  m_id = order.m_nextWatch++;
  order.m_watches[m_id] = Watcher{std::move(begun), std::move(ended)};
}

ModalLoopOrder::Watch::~Watch() { Instance().m_watches.erase(m_id); }

}  // namespace qrv
