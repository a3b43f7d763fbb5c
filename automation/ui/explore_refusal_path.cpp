#include "automation/ui/explore_refusal_path.h"

#include <wx/toplevel.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

#include "automation/ui/explore_address_field.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_shown_dialogs.h"
#include "automation/ui/explore_x_input.h"

namespace qrv::explore {
namespace {

// The step's free number that makes the step go in as the path means it:
// by keys and clicks, the named control itself (never one not used yet in
// its place), an edit clicked into, typed over with the step's text and
// left by Tab.
int VariantWhere(const std::function<bool(int)>& also) {
  for (int v = 0; v < 1 << 20; ++v)
    if ((v / 19) % 2 == 1 && Actions::ByRealInput(Step{Action::Edit, 0, v}) == RealInputAvailable() && also(v))
      return v;
  return 0;
}

int TypingVariant() {
  return VariantWhere([](int v) {
    const Step step{Action::Edit, 0, v};
    return Actions::WayInOf(step) == Actions::WayIn::Click && (v / 17) % 3 != 0 && CommitOf(v) == Commit::Tab;
  });
}

// The fields of the window as an Edit step counts them (an address field's
// boxes are one).
std::vector<wxWindow*> Fields(const Targets& targets) {
  std::vector<wxWindow*> fields;
  for (wxTextCtrl* edit : targets.edits) {
    wxWindow* field = AddressFieldOf(*edit) ? AddressFieldOf(*edit) : edit;
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
  }
  return fields;
}

// An Edit step typing text into the plain field (no address field's box).
std::optional<Step> TypingInto(const Targets& targets, wxTextCtrl& field, const std::string& text) {
  const std::vector<wxWindow*> fields = Fields(targets);
  const auto at = std::find(fields.begin(), fields.end(), &field);
  if (at == fields.end()) return std::nullopt;
  return Step{Action::Edit, static_cast<int>(at - fields.begin()), TypingVariant(), text};
}

// The drop-down a user reads the field's value under: the nearest, a row
// counting more than a column.
wxControlWithItems* DropDownBeside(const Targets& targets, wxTextCtrl& field) {
  const wxRect at = field.GetScreenRect();
  wxControlWithItems* nearest = nullptr;
  long best = 0;
  for (wxControlWithItems* choice : targets.choices) {
    if (!choice->IsEnabled() || choice->GetCount() < 2) continue;
    const wxRect rect = choice->GetScreenRect();
    const long distance = 4L * std::abs(rect.GetY() + rect.GetHeight() / 2 - at.GetY() - at.GetHeight() / 2) +
                          std::abs(rect.GetX() + rect.GetWidth() / 2 - at.GetX() - at.GetWidth() / 2);
    if (!nearest || distance < best) nearest = choice, best = distance;
  }
  return nearest;
}

}  // namespace

std::optional<Step> RefusalPathSteps::Next(const Scene& scene, Oracles& oracles, const Actions& actions) {
  const Targets& t = scene.targets;
  // A box of the program's own still up is answered first: the field is
  // gone back to in its window.
  if (IsAnyMessageBox(scene.front)) return std::nullopt;
  wxTextCtrl* refused = oracles.RefusedField();
  oracles.ForgetRefusedField();
  if (refused && !m_path.UnderWay() && !AddressFieldOf(*refused) && wxGetTopLevelParent(refused) == scene.front) {
    std::string text = actions.LastTextIn(*refused);
    if (text.empty()) text = refused->GetValue().utf8_string();
    wxControlWithItems* list = DropDownBeside(t, *refused);
    m_path.Refused(std::to_string(reinterpret_cast<std::uintptr_t>(refused)), text, list ? static_cast<int>(list->GetCount()) : 0,
                   list ? list->GetSelection() : -1);
    m_field = refused;
    m_list = list;
    m_boxesAtMove = oracles.BoxesShown();
  }
  if (!m_path.UnderWay()) return std::nullopt;
  wxTextCtrl* field = m_field.get();
  if (!field) {
    m_path.Abandon();
    return std::nullopt;
  }
  if (wxGetTopLevelParent(field) != scene.front) return std::nullopt;
  const bool boxSince = oracles.BoxesShown() != m_boxesAtMove;
  m_boxesAtMove = oracles.BoxesShown();
  const RefusalPath::Next next = m_path.Take(boxSince);
  switch (next.move) {
    case RefusalPath::Move::Leave:
      if (std::optional<Step> leave = Leave(t)) return leave;
      break;
    case RefusalPath::Move::Pick: {
      wxControlWithItems* list = m_list.get();
      const auto at = list ? std::find(t.choices.begin(), t.choices.end(), list) : t.choices.end();
      if (at == t.choices.end() || next.item >= static_cast<int>(list->GetCount())) break;
      const int count = static_cast<int>(list->GetCount());
      return Step{Action::Choice, static_cast<int>(at - t.choices.begin()),
                  VariantWhere([&](int v) { return v % count == next.item; })};
    }
    case RefusalPath::Move::Retype:
      if (field->IsEnabled())
        if (std::optional<Step> retype = TypingInto(t, *field, m_path.Text())) return retype;
      break;
    case RefusalPath::Move::None: return std::nullopt;
  }
  // Not to be taken here (the drop-down or the other fields gone or greyed).
  m_path.Abandon();
  return std::nullopt;
}

std::optional<Step> RefusalPathSteps::Leave(const Targets& targets) {
  // A click elsewhere that asks the window nothing: a check box, else
  // another drop-down than the one beside the field (its other item),
  // else another plain field typed over with what it shows. A tick or a
  // pick is a change of the record too: a form that keeps its fields'
  // values at each change keeps the field's text then, as it was put back.
  const auto turn = static_cast<std::size_t>(m_leaves++);
  std::vector<int> checks;
  for (std::size_t i = 0; i < targets.checks.size(); ++i)
    if (targets.checks[i]->IsEnabled()) checks.push_back(static_cast<int>(i));
  if (!checks.empty())
    return Step{Action::Check, checks[turn % checks.size()], VariantWhere([](int) { return true; })};
  std::vector<int> lists;
  for (std::size_t i = 0; i < targets.choices.size(); ++i)
    if (targets.choices[i] != m_list.get() && targets.choices[i]->IsEnabled() && targets.choices[i]->GetCount() > 1)
      lists.push_back(static_cast<int>(i));
  if (!lists.empty())
    return Step{Action::Choice, lists[turn % lists.size()], VariantWhere([](int) { return true; })};
  std::vector<wxTextCtrl*> others;
  for (wxTextCtrl* edit : targets.edits)
    if (edit != m_field.get() && !AddressFieldOf(*edit) && edit->IsEnabled() && edit->IsEditable())
      others.push_back(edit);
  if (others.empty()) return std::nullopt;
  wxTextCtrl& other = *others[turn % others.size()];
  return TypingInto(targets, other, other.GetValue().utf8_string());
}

}  // namespace qrv::explore
