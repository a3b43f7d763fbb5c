#include "automation/core/box_loop.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "automation/core/typed_input.h"

namespace qrv::explore {

StepKind KindOf(Action action, bool onBox) {
  switch (action) {
    case Action::SimulatorStop:
    case Action::SimulatorStart:
      return StepKind::Neutral;
    case Action::CloseMain:
    case Action::OutsideDestroy:
      return StepKind::Request;
    default:
      break;
  }
  if (onBox) return StepKind::Answer;
  switch (action) {
    case Action::Edit:
    case Action::GridCell:
    case Action::Retype:
    case Action::Choice:
    case Action::Check:
    case Action::Spin:
    case Action::Slide:
    case Action::Date:
    case Action::Time:
      return StepKind::Change;
    default:
      return StepKind::Request;
  }
}

void BoxLoopWatch::Step(StepKind kind, const std::string& control) {
  m_typedInto.clear();
  if (kind == StepKind::Change) ForgetLeft(control);
  if (kind == StepKind::Request) {
    m_boxes.clear();
  } else if (kind == StepKind::Change) {
    m_lastChanged = control;
    // A field's own refusal is answered by a change of that field; by one
    // of the other control only where it comes back but on leaving the field.
    for (auto it = m_boxes.begin(); it != m_boxes.end();) {
      Seen& seen = it->second;
      const bool other = seen.about == control && seen.typed != control;
      if (seen.onLeaving && other) seen.changedSince = true;
      const bool answered = seen.typed == control || (other && !seen.onLeaving);
      it = answered ? m_boxes.erase(it) : std::next(it);
    }
  }
}

void BoxLoopWatch::ForgetLeft(const std::string& field) {
  const auto at = std::find(m_left.begin(), m_left.end(), field);
  if (at == m_left.end()) return;
  m_left.erase(at);
  std::erase(m_checked, field);
}

void BoxLoopWatch::Checked(const std::string& field) {
  if (std::find(m_left.begin(), m_left.end(), field) != m_left.end() &&
      std::find(m_checked.begin(), m_checked.end(), field) == m_checked.end())
    m_checked.push_back(field);
}

void BoxLoopWatch::CheckedBefore(const std::string& field) {
  const auto at = std::find(m_left.begin(), m_left.end(), field);
  if (at == m_left.end()) return;
  const std::vector<std::string> before(m_left.begin(), at);
  for (const std::string& earlier : before) Checked(earlier);
}

void BoxLoopWatch::Left(const std::string& field) {
  ForgetLeft(field);
  m_left.push_back(field);
}

void BoxLoopWatch::Typed(const std::string& control) {
  Step(StepKind::Change, control);
  m_typedInto = control;
  m_lastTyped = control;
}

void BoxLoopWatch::ClickedCell(const std::string& cell) {
  Step(StepKind::Change, cell);
  m_typedInto = cell;
}

void BoxLoopWatch::DevicesStopped(bool stopped) {
  m_devicesStopped = stopped;
  if (stopped)
    for (auto& [box, seen] : m_boxes) seen.devicesStopped = true;
}

std::string BoxLoopWatch::Shown(const std::string& box) {
  // A field left and not entered again since: the box is its check's (the
  // keys or pick that took the focus from it may come before the box).
  const std::vector<std::string> left = std::exchange(m_left, {});
  const std::vector<std::string> checked = std::exchange(m_checked, {});
  if (auto known = m_boxes.find(box); known != m_boxes.end()) {
    // The field left again, whatever was changed elsewhere since.
    const bool fieldAgain =
        known->second.onLeaving && std::find(left.begin(), left.end(), known->second.typed) != left.end();
    const bool answersInput = !m_typedInto.empty() && known->second.about != m_typedInto;
    if (!fieldAgain && (answersInput || known->second.changedSince)) m_boxes.erase(known);
  }
  // First shown: the field whose check ran, the first left of those whose
  // checks had not run, else the one left last.
  const auto unchecked = std::find_if(left.begin(), left.end(), [&checked](const std::string& field) {
    return std::find(checked.begin(), checked.end(), field) == checked.end();
  });
  const std::string field = left.empty() ? m_lastTyped : unchecked != left.end() ? *unchecked : left.back();
  auto [it, fresh] = m_boxes.try_emplace(box, Seen{m_lastChanged, field, 0, m_devicesStopped});
  Seen& seen = it->second;
  if (fresh) seen.onLeaving = !left.empty();
  m_refusedField = seen.onLeaving ? seen.typed : std::string();
  const int loopAt = 1 + (seen.devicesStopped ? kReturnsWhileDevicesStopped + 1 : 2);
  if (++seen.showings < loopAt || seen.found) return "";
  seen.found = true;
  const int returns = seen.showings - 1;
  return "box loop: the box " + QuotedText(box, 160) + " came back " +
         (returns == 2 ? std::string("twice") : std::to_string(returns) + " times") +
         (seen.onLeaving ? " as the field it refuses lost the focus, with no typing into that field between"
                         : " with no change of the user's between");
}

}  // namespace qrv::explore
