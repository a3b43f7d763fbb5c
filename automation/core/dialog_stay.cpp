/*
 * Holds back the steps that leave a dialog until enough has been done in it, judged by a count of
 * steps, typings and distinct pages per dialog. Adjust runs before a step is chosen and sets the
 * count of a held-back offer to 0, which Walk::Choose passes over; Took records the chosen step
 * afterwards. KeepOnly has to drop closed dialogs, or a new one with the same key would start with
 * the old one's counts.
 */
#include "automation/core/dialog_stay.h"

#include <algorithm>

namespace qrv::explore {

bool LeavesDialog(Action action) {
  switch (action) {
    case Action::Ok:
    case Action::Cancel:
    case Action::Escape:
    case Action::Return:
    case Action::CloseWindow:
    case Action::CloseMain:
      return true;
    default:
      return false;
  }
}

void DialogStay::KeepOnly(const std::vector<const void*>& open) {
  for (auto it = m_visits.begin(); it != m_visits.end();) {
    if (std::find(open.begin(), open.end(), it->first) == open.end()) it = m_visits.erase(it);
    else ++it;
  }
}

bool DialogStay::MayLeave(const void* dialog, const Offered& offered) const {
  const auto it = m_visits.find(dialog);
  const Visit visit = it == m_visits.end() ? Visit{} : it->second;
  if (visit.steps >= kMostSteps) return true;
  const int pagesWanted = std::min(offered.pages, kPagesToVisit);
  const bool pagesSeen = static_cast<int>(visit.pages.size()) >= pagesWanted;
  // A form of 5 fields asks for 5 typings, one of a single field still for 3, and one of 20 for no
  // more than 6.
  const int typingsWanted = std::clamp(offered.fields, kTypingsToLeave, kMostTypingsToLeave);
  const bool typed = !offered.typing || visit.typings >= typingsWanted;
  return pagesSeen && typed;
}

std::vector<Offer> DialogStay::Adjust(const void* dialog, const Offered& offered, std::vector<Offer> offers) {
  const auto it = m_visits.find(dialog);
  const bool first = it == m_visits.end() || it->second.steps == 0;
  if (first && offered.pages > 1) {
    // A sheet opens on one page; a user goes to another at once.
    for (Offer& offer : offers)
      if (offer.action != Action::Page) offer.count = 0;
    return offers;
  }
  if (!MayLeave(dialog, offered))
    for (Offer& offer : offers)
      if (LeavesDialog(offer.action)) offer.count = 0;
  return offers;
}

void DialogStay::Took(const void* dialog, const Step& step, int page) {
  Visit& visit = m_visits[dialog];
  ++visit.steps;
  // The set counts a page once however often it is gone back to.
  if (step.action == Action::Page && page >= 0) visit.pages.insert(page);
  if (step.action == Action::Edit || step.action == Action::GridCell || step.action == Action::Retype ||
      step.action == Action::Choice)
    ++visit.typings;
}

}  // namespace qrv::explore
