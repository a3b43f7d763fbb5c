// The input contract's cases for the controls a user picks in, ticks or
// steps rather than types a whole value into: a drop-down's entry picked
// with its keys and with a click on the open list's entry (an editable one
// typed too), a check box ticked with a click and Space, an up-down button
// stepped with its keys beside the number typed into its field, a time
// picker's hour stepped and typed, a date picker's day typed. Each case notes
// what the control shows, works it as a user does, ends the way a user
// leaves a control (Tab, a click elsewhere) and judges what it shows then;
// the last case leaves a value other than the device's for OK to send. A
// radio button is chosen with a click and with the arrows (to another of
// its group and back), left chosen, and the controls its choice enabled
// (a source's pickers) are driven then.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract.h"
#include "automation/ui/input_contract_steps.h"
#include "common/core/grid/grid_model.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/toolkit/automation/test_input.h"
#include "common/ui/toolkit/automation/toolkit_dialogs.h"

namespace qrv::contract {
namespace {

namespace xkey = explore::xkey;

// What a case expects, found as it begins (the control then shows what the
// case before left), and what the control showed then.
using Expected = std::function<std::string()>;

Step Focus(wxWeakRef<wxWindow> window) {
  return {[window] {
            if (window) explore::FocusForKeys(*window);
            explore::SendInputMark();
          },
          {},
          false};
}

// A wait of at most two seconds for the toolkit's drop-down list to show,
// and a quarter of a second more for it to be placed (its window is mapped
// first and moved over the control after), as a user waits to see it.
void WaitForList(std::deque<Step>& steps) {
  using Clock = std::chrono::steady_clock;
  auto until = std::make_shared<Clock::time_point>();
  auto shown = std::make_shared<Clock::time_point>();
  steps.push_back({[until, shown] {
                     *until = Clock::now() + std::chrono::seconds(2);
                     *shown = Clock::time_point::max();
                   },
                   {},
                   false});
  steps.push_back({{},
                   [until, shown] {
                     const Clock::time_point now = Clock::now();
                     if (*shown == Clock::time_point::max() && toolkit::PopupMenuUp()) *shown = now;
                     return now > *until || (*shown != Clock::time_point::max() &&
                                             now - *shown > std::chrono::milliseconds(250));
                   },
                   false});
}

// The entries of a drop-down, and the one shown.
wxControlWithItems* Items(wxWindow* control) { return dynamic_cast<wxControlWithItems*>(control); }

// The entry a step from the one shown reaches: the next, or at the end the one before.
int NextEntry(wxWindow* control) {
  wxControlWithItems* items = Items(control);
  if (!items || items->GetCount() == 0) return -1;
  // A list left with one entry (a pick before it refilled it) offers
  // nothing else: picking that one again must leave it.
  if (items->GetCount() == 1) return 0;
  const int at = items->GetSelection();
  if (at < 0) return 0;
  return at + 1 < static_cast<int>(items->GetCount()) ? at + 1 : at - 1;
}

std::string Entry(wxWindow* control, int at) {
  wxControlWithItems* items = Items(control);
  return items && at >= 0 && at < static_cast<int>(items->GetCount()) ? items->GetString(at).utf8_string() : "";
}

bool EditableCombo(wxWindow* control) {
  auto* combo = dynamic_cast<wxComboBox*>(control);
  return combo && !combo->HasFlag(wxCB_READONLY);
}

long Number(const std::string& text, long otherwise) {
  try {
    std::size_t used = 0;
    const long value = std::stol(text, &used);
    return used == text.size() ? value : otherwise;
  } catch (...) {
    return otherwise;
  }
}

// The form a date picker's field shows its date in, among those a user's
// locale may give it; empty when none reads as the date it holds.
wxString DateFormatShown(wxDatePickerCtrl& picker) {
  wxTextCtrl* field = nullptr;
  std::function<void(wxWindow&)> find = [&](wxWindow& w) {
    for (wxWindow* child : w.GetChildren()) {
      if (field) return;
      if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) field = edit;
      else find(*child);
    }
  };
  find(picker);
  if (!field) return "";
  const wxString text = field->GetValue();
  for (const char* format : {"%Y-%m-%d", "%m/%d/%Y", "%d/%m/%Y", "%d.%m.%Y", "%Y/%m/%d", "%d-%m-%Y", "%x"})
    if (picker.GetValue().Format(format) == text) return format;
  return "";
}

// A click on the hour a time picker shows (its first characters), which
// makes the hour the part its keys go to.
Step ClickOnHour(wxWeakRef<wxWindow> picker) {
  return {[picker] {
            if (!picker) return;
            wxWindow* field = picker.get();
            for (wxWindow* child : picker->GetChildren())
              if (dynamic_cast<wxTextCtrl*>(child)) field = child;
            wxPoint at(6, field->GetClientSize().y / 2);
            if (auto* text = dynamic_cast<wxTextCtrl*>(field)) {
              const wxPoint character = text->PositionToCoords(1);
              if (character != wxDefaultPosition) at.x = character.x;
            }
            explore::FocusForKeys(*field);
            explore::ClickAt(*field, at);
          },
          {},
          false};
}

}  // namespace

// The entry the target names clicked in the drop-down list shown; none
// shown is a failure of the control (its list did not open).
Step Driver::ClickListEntry(std::shared_ptr<int> target, const std::string& name, std::shared_ptr<bool> skipped) {
  return {[this, target, name, skipped] {
            const std::optional<toolkit::ShownMenu> menu = toolkit::FirstPopupMenuShown();
            if (!menu || !menu->placed || *target < 0 || *target >= static_cast<int>(menu->middles.size()) ||
                menu->middles[*target].first < 0) {
              Note("FAIL " + name + ": no open list to click an entry in");
              ++m_failures;
              explore::PressKey(xkey::kEscape);
              return;
            }
            const auto [x, y] = menu->middles[*target];
            // A long list opened near the screen's edge shows a part of
            // itself, scrolled: an entry outside it is not clicked.
            if (y < menu->y || y >= menu->y + menu->height) {
              Note(name + ": the entry to click is outside the part of the list shown; not clicked");
              *skipped = true;
              explore::PressKey(xkey::kEscape);
              return;
            }
            toolkit::FakeClick(x, y, 1, 1);
            explore::SendInputMark();
          },
          {},
          false};
}

struct Driver::Expect {
  std::string before, expected;
  bool skipped = false;  // the control acts by itself: its later cases are not run
};

Step Driver::UnlessSkipped(std::shared_ptr<Expect> state, Step step) {
  return {[state, act = step.act] {
            if (!state->skipped) act();
          },
          {},
          false};
}

Step Driver::BeginDeclining(std::shared_ptr<Expect> state, const Instance& instance,
                            std::function<std::string(const std::string&)> expected) {
  return {[this, state, instance, expected] {
            state->before = Shown(instance);
            state->expected = expected(state->before);
            m_box.clear();
            m_declined.clear();
            m_declineQuestions = true;
          },
          {},
          false};
}

Step Driver::EndDeclining(std::shared_ptr<Expect> state, const Instance& instance, const std::string& name,
                          const std::string& original, const std::string& what,
                          std::function<std::string(const std::string&)> skipNote) {
  return {[this, state, instance, name, original, what, skipNote] {
            m_declineQuestions = false;
            if (state->skipped) return;
            if (!m_declined.empty()) {
              state->skipped = true;
              Judge("case " + name + " " + what + ", its question declined", state->before, Shown(instance),
                    state->before, original, false, false);
              Note("skipped " + name + ": " + skipNote(m_declined));
              return;
            }
            Judge("case " + name + " " + what, state->expected, Shown(instance), state->before, original, false,
                  false);
          },
          {},
          false};
}

std::deque<Step> Driver::PickCases(const Instance& instance, const std::string& name, wxWindow* elsewhere) {
  // Built as its turn comes: a change made on the page before (a mode
  // picked, a feature ticked off) may have greyed or rebuilt the control.
  wxWeakRef<wxWindow> other = elsewhere;
  // What the device gave: a refusal may put it back.
  std::string original = Shown(instance);
  if (auto* button = dynamic_cast<wxSpinButton*>(instance.control.get()))
    if (wxTextCtrl* field = Buddy(*button)) original = field->GetValue().utf8_string();
  return {{[this, instance, name, other, original] {
             wxWindow* control = instance.control.get();
             if (!control || !control->IsShownOnScreen() || !control->IsEnabled()) {
               Note(name + " is not driven: greyed or gone since a choice made before on its page");
               return;
             }
             switch (instance.kind) {
               case Kind::Combo: return AddFirst(ChoiceCases(instance, name, original, other.get()));
               case Kind::ComboCell: return AddFirst(ComboCellCases(instance, name, original));
               case Kind::Check: return AddFirst(CheckCases(instance, name, original));
               case Kind::Spin: return AddFirst(SpinCases(instance, name, original));
               case Kind::Date:
               case Kind::Time: return AddFirst(PickerCases(instance, name, original));
               case Kind::Radio: return AddFirst(RadioCases(instance, name));
               default: return;  // found and counted; their keys are the explorer's
             }
           },
           {},
           false}};
}


std::deque<Step> Driver::ChoiceCases(const Instance& instance, const std::string& name, const std::string& original,
                                     wxWindow* elsewhere) {
  std::deque<Step> steps;
  wxWeakRef<wxWindow> control = instance.control.get();
  wxWeakRef<wxWindow> other = elsewhere;
  auto state = std::make_shared<Expect>();
  auto target = std::make_shared<int>(-1);
  auto begin = [this, state, instance, control, target](const Expected& expected) {
    return Step{[this, state, instance, control, target, expected] {
                  state->before = Shown(instance);
                  *target = NextEntry(control.get());
                  state->expected = expected ? expected() : Entry(control.get(), *target);
                  m_box.clear();
                  m_declined.clear();
                  m_declineQuestions = true;
                },
                {},
                false};
  };
  auto notClicked = std::make_shared<bool>(false);
  auto end = [this, state, instance, name, original, notClicked](const std::string& what, bool mayCut = false) {
    return Step{[this, state, instance, name, original, what, mayCut, notClicked] {
                  m_declineQuestions = false;
                  if (std::exchange(*notClicked, false)) return;
                  Judge("case " + name + " " + what, state->expected, Shown(instance), state->before, original,
                        false, mayCut);
                },
                {},
                false};
  };
  // The arrow that goes from the entry shown to the target.
  const Step arrow{[control, target] {
                     wxControlWithItems* items = Items(control.get());
                     const bool down = !items || *target > items->GetSelection();
                     explore::PressKey(down ? xkey::kDown : xkey::kUp);
                   },
                   {},
                   false};
  const Step leave = other ? Click(other, RightEnd) : Key(xkey::kTab);
  const bool editable = EditableCombo(control.get());

  // The list opened from the keyboard, the entry reached with an arrow and taken with Return.
  steps.push_back(begin({}));
  steps.push_back(Focus(control));
  steps.push_back(ModifiedKey(WXK_DOWN, wxMOD_ALT));
  WaitForList(steps);
  // A list opened from the keyboard marks its shown entry, or its first
  // when none is shown: Return then takes that first one.
  steps.push_back({[control, arrow] {
                     wxControlWithItems* items = Items(control.get());
                     if (items && items->GetSelection() >= 0) arrow.act();
                   },
                   {},
                   false});
  steps.push_back(Key(xkey::kReturn));
  steps.push_back(Key(xkey::kTab));
  steps.push_back(end("Alt+Down, an arrow, Return, Tab"));

  // The closed list stepped with an arrow (an editable one's field keeps its arrows).
  if (!editable) {
    steps.push_back(begin({}));
    steps.push_back(Focus(control));
    steps.push_back(arrow);
    steps.push_back(leave);
    steps.push_back(end(other ? "an arrow on the closed list, a click elsewhere" : "an arrow on the closed list, Tab"));
  }

  // The list opened by a click on it, and the entry clicked.
  steps.push_back(begin({}));
  steps.push_back(Click(control, editable ? RightEnd : Middle));
  WaitForList(steps);
  steps.push_back(ClickListEntry(target, name, notClicked));
  steps.push_back(Key(xkey::kTab));
  steps.push_back(end("a click on the entry in the open list, Tab"));

  if (editable) {
    // Typed as text: an entry's text, and one that is no entry (taken as
    // typed, or refused with a box), and an entry's again for OK.
    auto selectAll = [&steps, control] {
      steps.push_back(Click(control, [](wxWindow& w) { return wxPoint(8, w.GetClientSize().y / 2); }));
      steps.push_back(Key(xkey::kHome));
      steps.push_back(Key(xkey::kEnd, true));
    };
    struct Typed {
      const char* what;
      bool entry;  // an entry's text, else one of no entry
      bool byClick;
    };
    for (const Typed& typedCase : {Typed{"an entry's text typed over, Tab", true, false},
                                   Typed{"a text of no entry typed over, Tab", false, false},
                                   Typed{"an entry's text typed again, a click elsewhere", true, true}}) {
      auto typedText = std::make_shared<std::string>();
      const bool entry = typedCase.entry;
      steps.push_back(begin([control, typedText, entry] {
        *typedText = entry ? Entry(control.get(), NextEntry(control.get())) : "Q9";
        return *typedText;
      }));
      selectAll();
      steps.push_back({[this, typedText] {
                         std::deque<Step> chars;
                         AddChars(chars, *typedText);
                         AddFirst(std::move(chars));
                       },
                       {},
                       false});
      steps.push_back(typedCase.byClick ? leave : Key(xkey::kTab));
      steps.push_back(end(typedCase.what, true));
    }
  } else {
    Note(name + ": a typed first letter is not driven: the toolkit's closed drop-down takes no letters");
  }
  return steps;
}

namespace {

// A drop-down cell's choices, and the one a step from the shown one reaches.
std::vector<std::string> CellOptions(const Instance& instance) {
  auto* grid = dynamic_cast<grid::GridAdapter*>(instance.control.get());
  if (!grid) return {};
  return grid->Model().Cell(instance.column, instance.row).options;
}

int NextOption(const Instance& instance) {
  const std::vector<std::string> options = CellOptions(instance);
  if (options.size() < 2) return -1;
  const std::string shown = Shown(instance);
  const auto it = std::find(options.begin(), options.end(), shown);
  const int at = it == options.end() ? -1 : static_cast<int>(it - options.begin());
  return at + 1 < static_cast<int>(options.size()) ? at + 1 : at - 1;
}

}  // namespace

// A drop-down cell opens its list as a menu when clicked: an entry is
// reached with the arrows and taken with Return, or clicked.
std::deque<Step> Driver::ComboCellCases(const Instance& instance, const std::string& name, const std::string& original) {
  std::deque<Step> steps;
  if (CellOptions(instance).size() < 2) return steps;
  wxWeakRef<wxWindow> grid = instance.control.get();
  auto state = std::make_shared<Expect>();
  auto target = std::make_shared<int>(-1);
  auto begin = [this, state, instance, target] {
    return Step{[this, state, instance, target] {
                  state->before = Shown(instance);
                  *target = NextOption(instance);
                  const std::vector<std::string> options = CellOptions(instance);
                  state->expected = *target >= 0 ? options[*target] : state->before;
                  m_box.clear();
                },
                {},
                false};
  };
  auto notClicked = std::make_shared<bool>(false);
  auto end = [this, state, instance, name, original, notClicked](const std::string& what) {
    return Step{[this, state, instance, name, original, what, notClicked] {
                  if (std::exchange(*notClicked, false)) return;
                  Judge("case " + name + " " + what, state->expected, Shown(instance), state->before, original,
                        false, false);
                },
                {},
                false};
  };
  // The menu opens with no entry marked: the first Down marks the first.
  auto byArrows = [&begin, &end, grid, instance, target](const std::string& what) {
    std::deque<Step> steps;
    steps.push_back(begin());
    steps.push_back(ClickCell(grid, instance.row, instance.column));
    WaitForList(steps);
    steps.push_back({[target] {
                       for (int i = 0; i <= *target; ++i) explore::PressKey(xkey::kDown);
                       explore::PressKey(xkey::kReturn);
                     },
                     {},
                     false});
    steps.push_back(end(what));
    return steps;
  };
  steps = byArrows("a click, the arrows to the entry, Return");
  steps.push_back(begin());
  steps.push_back(ClickCell(grid, instance.row, instance.column));
  WaitForList(steps);
  steps.push_back(ClickListEntry(target, name, notClicked));
  steps.push_back(end("a click, a click on the entry"));
  // Left on an entry other than the device's, so that one dropped at Apply
  // or OK shows on the window opened again: the second pick may have gone
  // back to it (a list of two, or the device's at the list's end).
  const std::deque<Step> again = byArrows("the arrows to another entry, left for OK");
  steps.push_back({[this, instance, original, again] {
                     if (Shown(instance) == original) AddFirst(again);
                   },
                   {},
                   false});
  return steps;
}

std::deque<Step> Driver::CheckCases(const Instance& instance, const std::string& name, const std::string& original) {
  std::deque<Step> steps;
  wxWeakRef<wxWindow> control = instance.control.get();
  auto state = std::make_shared<Expect>();
  auto begin = [this, state, instance] {
    return BeginDeclining(state, instance, [](const std::string& before) { return before == "1" ? "0" : "1"; });
  };
  // A tick that asks a question at once acts on the device by itself (a
  // reset, a restart): declined, it must be left as it was, and the box is
  // not ticked again.
  auto end = [this, state, instance, name, original](const std::string& what) {
    return EndDeclining(state, instance, name, original, what, [](const std::string& question) {
      return "ticking it asks \"" + question + "\" and acts on the device at once; declined, not ticked again";
    });
  };
  auto unlessSkipped = [state](Step step) { return UnlessSkipped(state, std::move(step)); };
  steps.push_back(begin());
  steps.push_back(Click(control, [](wxWindow& w) { return wxPoint(8, w.GetClientSize().y / 2); }));
  steps.push_back(Key(xkey::kTab));
  steps.push_back(end("a click, Tab"));
  steps.push_back(begin());
  steps.push_back(unlessSkipped(Focus(control)));
  steps.push_back(unlessSkipped(Key(' ')));
  steps.push_back(end("Space"));
  // Left other than the device's, for OK to send.
  steps.push_back(begin());
  steps.push_back(unlessSkipped(Key(' ')));
  steps.push_back(unlessSkipped(Key(xkey::kTab)));
  steps.push_back(end("Space again, Tab"));
  return steps;
}

std::deque<Step> Driver::SpinCases(const Instance& instance, const std::string& name, const std::string& original) {
  std::deque<Step> steps;
  auto* button = dynamic_cast<wxSpinButton*>(instance.control.get());
  wxTextCtrl* buddy = button ? Buddy(*button) : nullptr;
  if (!buddy) {
    Note(name + ": no field beside it to step; not driven");
    return steps;
  }
  wxWeakRef<wxWindow> spin = button;
  wxWeakRef<wxWindow> field = buddy;
  const Instance shown{Kind::Digits, buddy, -1, -1, instance.where};
  const long low = button->GetMin(), high = button->GetMax();
  auto state = std::make_shared<Expect>();
  auto begin = [this, state, shown](const Expected& expected) {
    return Step{[this, state, shown, expected] {
                  state->before = Shown(shown);
                  state->expected = expected();
                  m_box.clear();
                },
                {},
                false};
  };
  // A field the button alone steps (read-only) holds at the ends of a
  // range the program keeps: a step there leaves it as it was.
  const bool typedInto = buddy->IsEditable();
  auto end = [this, state, shown, name, original, typedInto](const std::string& what) {
    return Step{[this, state, shown, name, original, what, typedInto] {
                  const std::string now = Shown(shown);
                  const bool held = !typedInto && m_box.empty() && now == state->before;
                  Judge("case " + name + " " + what + (held ? " (held at an end)" : ""),
                        held ? state->before : state->expected, now, state->before, original, false, true);
                },
                {},
                false};
  };
  auto clamp = [low, high](long value) { return std::to_string(std::max(low, std::min(high, value))); };
  // The cases go where into points: the steps, or the ends of the range
  // (queued only for a button whose position follows the field).
  std::deque<Step>* into = &steps;
  auto typed = [&into, field, &begin, &end](const std::string& text, const std::string& expected,
                                            const std::string& what) {
    into->push_back(begin([expected] { return expected; }));
    into->push_back(Click(field, RightEnd));
    into->push_back(Key(xkey::kHome));
    into->push_back(Key(xkey::kEnd, true));
    AddChars(*into, text);
    into->push_back(Key(xkey::kTab));
    into->push_back(end(what));
  };
  auto stepped = [&into, spin, field, &begin, &end, clamp](unsigned long key, long delta, const std::string& what) {
    into->push_back(begin([field, delta, clamp] {
      auto* edit = dynamic_cast<wxTextCtrl*>(field.get());
      const long now = edit ? Number(edit->GetValue().utf8_string(), 0) : 0;
      return clamp(now + delta);
    }));
    into->push_back(Focus(spin));
    into->push_back(Key(key));
    into->push_back(Key(xkey::kTab));
    into->push_back(end(what));
  };
  const long middle = low + (high - low) / 2;
  if (!typedInto) {
    stepped(xkey::kUp, 1, "Up on the button beside a read-only field, Tab");
    stepped(xkey::kDown, -1, "Down on the button beside a read-only field, Tab");
    stepped(xkey::kUp, 1, "Up on the button beside a read-only field again, Tab");
    return steps;
  }
  // A number typed into the field, then stepped from it with the button's keys.
  typed(std::to_string(middle), std::to_string(middle), "a number in the range typed beside it, Tab");
  stepped(xkey::kUp, 1, "Up on the button, Tab");
  stepped(xkey::kDown, -1, "Down on the button, Tab");
  // The ends of the range: typed and taken; stepped past, held; typed past,
  // held or refused with a box. A button that only reports steps (its
  // position stays while the field changes) leaves the range to the page,
  // and the field's own limits are its typed cases'.
  auto ends = std::make_shared<std::deque<Step>>();
  into = ends.get();
  typed(std::to_string(high), std::to_string(high), "its highest typed, Tab");
  stepped(xkey::kUp, 1, "Up at its highest, Tab");
  typed(std::to_string(high + 1), std::to_string(high), "past its highest typed, Tab");
  if (low >= 0) {
    typed(std::to_string(low), std::to_string(low), "its lowest typed, Tab");
    stepped(xkey::kDown, -1, "Down at its lowest, Tab");
    if (low > 0) typed(std::to_string(low - 1), std::to_string(low), "below its lowest typed, Tab");
  }
  into = &steps;
  steps.push_back({[this, spin, field, ends, name] {
                     auto* button = dynamic_cast<wxSpinButton*>(spin.get());
                     auto* edit = dynamic_cast<wxTextCtrl*>(field.get());
                     if (button && edit && Number(edit->GetValue().utf8_string(), button->GetValue() + 1) ==
                                               button->GetValue()) {
                       AddFirst(std::move(*ends));
                       return;
                     }
                     Note(name + ": the ends of its range are not driven: the button only reports steps, "
                                 "its position does not follow the field");
                   },
                   {},
                   false});
  // Left other than the device's, for OK to send.
  const long last = Number(original, middle) == middle ? middle + 1 : middle;
  typed(std::to_string(last), clamp(last), "a number in the range typed again, Tab");
  return steps;
}

std::deque<Step> Driver::PickerCases(const Instance& instance, const std::string& name, const std::string& original) {
  std::deque<Step> steps;
  wxWeakRef<wxWindow> control = instance.control.get();
  auto state = std::make_shared<Expect>();
  auto begin = [this, state, instance](const Expected& expected) {
    return Step{[this, state, instance, expected] {
                  state->before = Shown(instance);
                  state->expected = expected();
                  m_box.clear();
                },
                {},
                false};
  };
  auto end = [this, state, instance, name, original](const std::string& what) {
    return Step{[this, state, instance, name, original, what] {
                  Judge("case " + name + " " + what, state->expected, Shown(instance), state->before, original, false,
                        false);
                },
                {},
                false};
  };
  if (instance.kind == Kind::Time) {
    // The picker's keys go to the part it marks, the hour until digits
    // typed there move it on: the hour stepped with Up first, then typed.
    steps.push_back(begin([control] {
      auto* picker = dynamic_cast<wxTimePickerCtrl*>(control.get());
      wxDateTime time = picker ? picker->GetValue() : wxDateTime::Now();
      time.SetHour(static_cast<wxDateTime::wxDateTime_t>((time.GetHour() + 1) % 24));
      return time.FormatISOTime().utf8_string();
    }));
    steps.push_back(ClickOnHour(control));
    steps.push_back(Key(xkey::kUp));
    steps.push_back(Key(xkey::kTab));
    steps.push_back(end("the hour stepped with Up, Tab"));
    auto hourText = std::make_shared<std::string>();
    steps.push_back(begin([control, hourText] {
      auto* picker = dynamic_cast<wxTimePickerCtrl*>(control.get());
      wxDateTime time = picker ? picker->GetValue() : wxDateTime::Now();
      const int hour = (time.GetHour() + 5) % 24;
      *hourText = wxString::Format("%02d", hour).utf8_string();
      time.SetHour(static_cast<wxDateTime::wxDateTime_t>(hour));
      return time.FormatISOTime().utf8_string();
    }));
    steps.push_back(ClickOnHour(control));
    steps.push_back({[this, hourText] {
                       std::deque<Step> chars;
                       AddChars(chars, *hourText);
                       AddFirst(std::move(chars));
                     },
                     {},
                     false});
    steps.push_back(Key(xkey::kTab));
    steps.push_back(end("the hour typed, Tab"));
    return steps;
  }
  // A date: the next day typed over the field in the form it shows, Tab.
  auto text = std::make_shared<std::string>();
  steps.push_back(begin([control, text] {
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(control.get());
    if (!picker) return std::string();
    const wxString format = DateFormatShown(*picker);
    const wxDateTime next = picker->GetValue() + wxDateSpan::Day();
    *text = format.empty() ? next.FormatISODate().utf8_string() : next.Format(format).utf8_string();
    return next.FormatISODate().utf8_string();
  }));
  steps.push_back(Click(control, [](wxWindow& w) { return wxPoint(8, w.GetClientSize().y / 2); }));
  steps.push_back(Key(xkey::kHome));
  steps.push_back(Key(xkey::kEnd, true));
  steps.push_back({[this, text] {
                     std::deque<Step> chars;
                     AddChars(chars, *text);
                     AddFirst(std::move(chars));
                   },
                   {},
                   false});
  steps.push_back(Key(xkey::kTab));
  steps.push_back(end("the next day typed over, Tab"));
  return steps;
}

namespace {

wxPoint Centre(wxWindow& window) {
  const wxRect r = window.GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The buttons of the radio button's group a user can choose, in the order
// the arrows go through them: row by row from the top, left to right.
std::vector<wxRadioButton*> GroupInArrowOrder(wxRadioButton& radio) {
  std::vector<wxRadioButton*> members;
  for (wxRadioButton* member = radio.GetFirstInGroup(); member; member = member->GetNextInGroup())
    if (member->IsShownOnScreen() && member->IsEnabled()) members.push_back(member);
  std::stable_sort(members.begin(), members.end(), [](wxRadioButton* a, wxRadioButton* b) {
    const wxPoint pa = Centre(*a), pb = Centre(*b);
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  return members;
}

// The arrow from one button to another of its group: Down or Up between
// rows, Right or Left along a row.
std::pair<unsigned long, std::string> ArrowTo(wxWindow& from, wxWindow& to) {
  const wxPoint a = Centre(from), b = Centre(to);
  if (a.y != b.y) return b.y > a.y ? std::make_pair(xkey::kDown, "Down") : std::make_pair(xkey::kUp, "Up");
  return b.x > a.x ? std::make_pair(xkey::kRight, "Right") : std::make_pair(xkey::kLeft, "Left");
}

// An instance by what it is, whatever its place among the others.
using Identity = std::tuple<wxWindow*, int, int>;
Identity IdentityOf(const Instance& instance) { return {instance.control.get(), instance.row, instance.column}; }

}  // namespace

std::deque<Step> Driver::RadioCases(const Instance& instance, const std::string& name) {
  std::deque<Step> steps;
  auto* radio = dynamic_cast<wxRadioButton*>(instance.control.get());
  if (!radio) return steps;
  const std::vector<wxRadioButton*> group = GroupInArrowOrder(*radio);
  const auto at = std::find(group.begin(), group.end(), radio);
  if (at == group.end()) return steps;
  // Another of the group the arrows reach: the next, from the last the one before.
  wxRadioButton* other = group.size() < 2 ? nullptr : at + 1 == group.end() ? *(at - 1) : *(at + 1);
  const std::string original = Shown(instance);
  wxWeakRef<wxWindow> self = radio, otherRef = other;

  // What the page offers before the choice: what is enabled after it is the choice's.
  wxWindow* top = wxGetTopLevelParent(radio);
  const std::string pagePath = instance.where.substr(0, instance.where.rfind('/'));
  std::set<Identity> before;
  for (const Instance& found : FindInstances(*top, pagePath, m_all)) before.insert(IdentityOf(found));

  auto state = std::make_shared<Expect>();
  auto begin = [this, state, instance](const std::string& expected) {
    return BeginDeclining(state, instance, [expected](const std::string&) { return expected; });
  };
  // A choice that asks a question at once acts by itself: declined, the
  // group keeps its choice, and it is not chosen again.
  auto end = [this, state, instance, name, original](const std::string& what) {
    return EndDeclining(state, instance, name, original, what, [](const std::string& question) {
      return "choosing it asks \"" + question + "\"; declined, not chosen again";
    });
  };
  auto unlessSkipped = [state](Step step) { return UnlessSkipped(state, std::move(step)); };
  const std::string label = radio->GetLabel().utf8_string();
  steps.push_back(begin(label));
  steps.push_back(Click(self, [](wxWindow& w) { return wxPoint(8, w.GetClientSize().y / 2); }));
  steps.push_back(Key(xkey::kTab));
  steps.push_back(end("a click on it, Tab"));
  if (other) {
    // Into the group as Tab goes (to its chosen one), an arrow to the other, and back.
    const auto [there, thereName] = ArrowTo(*radio, *other);
    const auto [back, backName] = ArrowTo(*other, *radio);
    steps.push_back(begin(other->GetLabel().utf8_string()));
    steps.push_back(unlessSkipped(Focus(self)));
    steps.push_back(unlessSkipped(Key(there)));
    steps.push_back(unlessSkipped(Key(xkey::kTab)));
    steps.push_back(end(thereName + " to \"" + other->GetLabel().utf8_string() + "\", Tab"));
    steps.push_back(begin(label));
    steps.push_back(unlessSkipped(Focus(otherRef)));
    steps.push_back(unlessSkipped(Key(back)));
    steps.push_back(unlessSkipped(Key(xkey::kTab)));
    steps.push_back(end(backName + " back to it, Tab"));
  }
  // The controls the choice enabled, driven with it left chosen.
  const std::string title = name.substr(std::string(KindName(instance.kind)).size() + 1,
                                        name.size() - std::string(KindName(instance.kind)).size() - 2 -
                                            instance.where.size());
  wxWeakRef<wxWindow> window = top;
  steps.push_back({[this, window, pagePath, title, before, name, label, state] {
                     if (!window || state->skipped) return;
                     std::deque<Step> enabled;
                     for (const Instance& found : FindInstances(*window, pagePath, m_all)) {
                       if (found.kind == Kind::Radio || before.count(IdentityOf(found))) continue;
                       const std::string key = title + "|" + found.where;
                       m_original.emplace(key, std::make_pair(std::string(KindName(found.kind)), Shown(found)));
                       Note(std::string(KindName(found.kind)) + " " + key + " enabled by choosing \"" + label +
                            "\": driven");
                       std::deque<Step> cases = CasesFor(found, title, *window);
                       enabled.insert(enabled.end(), cases.begin(), cases.end());
                     }
                     AddFirst(std::move(enabled));
                   },
                   {},
                   false});
  return steps;
}

}  // namespace qrv::contract
