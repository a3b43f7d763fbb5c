#include "automation/ui/input_contract.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "automation/core/refusal_box.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract_controls.h"
#include "automation/ui/input_contract_steps.h"
#include "automation/ui/script_runner.h"
#include "platform/file_util.h"

namespace qrv::contract {
namespace {

namespace xkey = explore::xkey;
constexpr int kTickMs = 10;
// Input not taken in this time ends the contract: the program hangs.
constexpr int kInputSeconds = 30;
// OK clicked at most this often while its box puts refused fields back.
constexpr int kOkTries = 16;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A refusal whose box names the number the field was given instead ("a
// value from 0 to 9999", then 9999): where a program's rule puts the limit
// or a start value back, the box tells the user what the field now holds.
bool BoxNamesShown(const std::string& box, const std::string& shown) {
  if (shown.empty() || shown.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = box.find(shown); at != std::string::npos; at = box.find(shown, at + 1)) {
    const std::size_t end = at + shown.size();
    if ((at == 0 || !digit(box[at - 1])) && (end == box.size() || !digit(box[end]))) return true;
  }
  return false;
}

bool IsBox(wxWindow* window) { return dynamic_cast<wxGenericMessageDialog*>(window) != nullptr; }

// The modal dialog in front that is no box.
wxDialog* SheetUp() {
  wxDialog* dialog = LastModalDialog();
  return dialog && !IsBox(dialog) ? dialog : nullptr;
}

// A character typed over, then taken back with Backspace: a digit where
// digits are typed (or the field takes no other), a letter elsewhere. The
// digit is one below the one meant (above a 0): the number typed wrong is
// no larger than the one meant, so a field that refuses a number past its
// range as it is typed (an address's octet) takes the typo, and the
// Backspace takes back the typo rather than a digit meant.
std::string Typo(const std::string& text, bool digitsTaken = false) {
  const char last = text.empty() ? 'a' : text.back();
  if (last >= '1' && last <= '9') return std::string(1, static_cast<char>(last - 1));
  if (digitsTaken || last == '0') return "1";
  return last == 'q' ? "w" : "q";
}

// The octets of a dotted address.
std::vector<std::string> Octets(const std::string& dotted) {
  std::vector<std::string> out(1);
  for (char c : dotted) {
    if (c == '.') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// A cell's number one off the one it holds: one below, so that a column's
// maximum stays in range, but one above 0 and 1 (the usual minimums); no
// more digits than it had, leading zeros kept.
std::string OtherNumber(const std::string& shown) {
  if (shown.empty()) return "1";
  if (shown.size() > 18 || shown.find_first_not_of("0123456789") != std::string::npos) return shown;
  const unsigned long long number = std::stoull(shown);
  std::string value = std::to_string(number <= 1 ? number + 1 : number - 1);
  if (shown.size() > 1 && shown.front() == '0' && value.size() < shown.size())
    value.insert(0, shown.size() - value.size(), '0');
  return value;
}

// A cell's hex digits with the last one off by one, in the case they are
// written in.
std::string OtherHex(const std::string& shown) {
  if (shown.empty()) return "1";
  std::string value = shown;
  const bool lower = std::any_of(shown.begin(), shown.end(), [](char c) { return c >= 'a' && c <= 'f'; });
  char& last = value.back();
  if (last == 'F' || last == 'f') last = static_cast<char>(last - 1);
  else if (last == '9') last = lower ? 'a' : 'A';
  else if (std::isxdigit(static_cast<unsigned char>(last))) last = static_cast<char>(last + 1);
  return value;
}

// Another address for a cell of addresses: a netmask another netmask (one
// bit longer, a /32 one shorter), any other address with its last octet one
// off (down from 254 and 255, so no broadcast is made).
std::string OtherAddress(const std::string& shown) {
  const std::vector<std::string> octets = Octets(shown);
  if (octets.size() != 4) return shown;
  std::uint32_t address = 0;
  for (const std::string& octet : octets) {
    if (octet.empty() || octet.size() > 3 || octet.find_first_not_of("0123456789") != std::string::npos) return shown;
    const unsigned long number = std::stoul(octet);
    if (number > 255) return shown;
    address = address << 8 | number;
  }
  const std::uint32_t hostBits = ~address;
  if ((hostBits & (hostBits + 1)) == 0) {
    const int prefix = std::popcount(address);
    const int other = prefix < 32 ? prefix + 1 : 31;
    address = ~std::uint32_t{0} << (32 - other);
  } else {
    const std::uint32_t last = address & 0xFF;
    address = (address & ~std::uint32_t{0xFF}) | (last < 254 ? last + 1 : last - 1);
  }
  return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

// The value the first pass leaves in an instance: a text or number other
// than the device's, so that one dropped at Apply or OK shows on the window
// opened again; an address field typed again as it stood (the device's own
// address changed would leave it unreachable), but a blank one gets one.
// A cell's value stays valid for its column: a number one off, hex digits,
// a text of the same length, another address of the same sort.
std::string LandingValue(Kind kind, const std::string& shown) {
  switch (kind) {
    case Kind::TextCell:
      // Digits in a column of codes (a hex address) stay digits.
      if (!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos)
        return LandingValue(Kind::Digits, shown);
      [[fallthrough]];
    case Kind::Text:
      if (shown.empty()) return "Q";
      return shown.substr(0, shown.size() - 1) + (shown.back() == 'Q' ? "R" : "Q");
    case Kind::Digits: {
      if (shown.empty()) return "1";
      std::string value = shown;
      value.back() = value.back() == '9' ? '8' : static_cast<char>(value.back() + 1);
      return value;
    }
    case Kind::DigitsCell:
      return OtherNumber(shown);
    case Kind::HexCell:
      return OtherHex(shown);
    case Kind::IpCell:
      return OtherAddress(shown);
    case Kind::Ip:
      return shown == "0.0.0.0" || shown == "..." || shown.find("..") != std::string::npos || shown.empty() ||
                     shown.front() == '.' || shown.back() == '.'
                 ? "10.1.2.3"
                 : shown;
    default:
      return shown;
  }
}

// The button Return presses in window, if it has one a user can press.
wxButton* DefaultButton(wxWindow& window) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(&window);
  auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
  return button && button->IsShownOnScreen() && button->IsEnabled() ? button : nullptr;
}

// The button that commits what the window holds: its OK, else the default
// button (a form whose OK has an id of its own).
wxButton* CommitButton(wxWindow& window) {
  auto* ok = dynamic_cast<wxButton*>(window.FindWindow(wxID_OK));
  if (ok && ok->IsShownOnScreen() && ok->IsEnabled()) return ok;
  return DefaultButton(window);
}

}  // namespace

namespace {

bool PickedOrTicked(Kind kind) {
  return kind == Kind::Combo || kind == Kind::Check || kind == Kind::Spin || kind == Kind::Date ||
         kind == Kind::Time || kind == Kind::ComboCell || kind == Kind::TickCell || kind == Kind::Radio;
}

}  // namespace

// --- the driver ---------------------------------------------------------------

Driver::Driver(const std::string& reportPath, bool all) : m_report(reportPath, std::ios::app), m_all(all) {
  Start(kTickMs);
}

void Driver::AddFirst(std::deque<Step> steps) { m_steps.insert(m_steps.begin(), steps.begin(), steps.end()); }

void Driver::Note(const std::string& text) {
  m_report << "note " << text << "\n";
  m_report.flush();
}

// A box that came up: its text kept for the case at hand, then answered as
// a user does. The timer ticks inside the box's own loop.
bool Driver::AnswerBox() {
  wxDialog* dialog = LastModalDialog();
  auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog);
  if (!box || !box->IsShown()) return false;
  std::string text = box->GetMessage().utf8_string();
  for (char& c : text)
    if (c == '\n') c = ' ';
  m_box = m_box.empty() ? text : m_box + " / " + text;
  if (m_declineQuestions && box->FindWindow(wxID_NO)) {
    m_declined = text;
    box->EndModal(wxID_NO);
    return true;
  }
  // A question before the values go (a restart, a write) is answered Yes:
  // the user typed them to have them sent.
  for (int id : {wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL}) {
    if (box->FindWindow(id)) {
      box->EndModal(id);
      return true;
    }
  }
  box->EndModal(wxID_OK);
  return true;
}

void Driver::Notify() {
  if (AnswerBox()) return;
  if (m_busy) return;
  // The keys and clicks sent so far taken, and the work they queued done.
  if (explore::InputMarksSent() != m_marks || explore::InputWaitingFor()) {
    static auto since = std::chrono::steady_clock::now();
    if (!m_waitingOnInput) since = std::chrono::steady_clock::now();
    m_waitingOnInput = true;
    if (!explore::InputWaitingFor()) m_marks = explore::InputMarksSent();
    if (std::chrono::steady_clock::now() - since > std::chrono::seconds(kInputSeconds)) {
      Note(std::string("FAIL input not taken in time, waiting for ") + explore::InputWaitingFor());
      ++m_failures;
      m_steps.clear();
      m_marks = explore::InputMarksSent();
    }
    m_quietTicks = 0;
    return;
  }
  m_waitingOnInput = false;
  // What a key queued (a box told once the toolkit is done) comes first.
  if (++m_quietTicks < 3) return;
  if (m_steps.empty()) return;
  Step& next = m_steps.front();
  if (next.until) {
    if (!next.until()) return;
    m_steps.pop_front();
    return;
  }
  std::function<void()> act = std::move(next.act);
  const bool detached = next.detached;
  m_steps.pop_front();
  m_quietTicks = 0;
  if (detached) {
    wxTheApp->CallAfter([act] { act(); });
    return;
  }
  m_busy = true;
  wxTheApp->CallAfter([this, act] {
    act();
    m_busy = false;
  });
}

void Driver::Judge(const std::string& line, const std::string& expected, const std::string& shown,
                   const std::string& before, const std::string& original, bool refusedKeys, bool mayCut) {
  std::string verdict;
  // Only a refusal lets a value other than the one typed stand: a box that
  // asks or tells something else is judged as none.
  if (!explore::IsRefusalText(m_box)) {
    verdict = shown == expected ? "ok" : "FAIL";
    // Keys past a field's limit refused as they are typed: what fits shows.
    if (mayCut && !shown.empty() && shown.size() < expected.size() && expected.compare(0, shown.size(), shown) == 0)
      verdict = "cut";
  } else if (shown == before || shown == expected || shown == original || refusedKeys || BoxNamesShown(m_box, shown) ||
             DeviceGaveBack(line, shown)) {
    // A refused value leaves what was there, or puts the device's back (or
    // what the box names).
    verdict = "refused";
  } else {
    verdict = "FAIL";
  }
  if (verdict == "FAIL") ++m_failures;
  m_report << line << ": expected " << Quoted(expected) << " shown " << Quoted(shown);
  if (!m_box.empty()) m_report << " box " << Quoted(m_box);
  m_report << " " << verdict << "\n";
  m_report.flush();
}

bool Driver::DeviceGaveBack(const std::string& line, const std::string& shown) const {
  for (const auto& [key, value] : m_afterApply)
    if (value == shown && line.find(" " + key + " ") != std::string::npos) return true;
  return false;
}

// A user's ways of typing into each kind, as steps: each case starts by
// noting what the instance shows and ends by judging what it shows then.
std::deque<Step> Driver::CasesFor(const Instance& instance, const std::string& title, wxWindow& page) {
  std::deque<Step> steps;
  const std::string original = Shown(instance);
  const std::string name = std::string(KindName(instance.kind)) + " " + title + "|" + instance.where;
  m_report << "instance " << name << " " << original << "\n";
  const std::string value = LandingValue(instance.kind, original);
  wxWeakRef<wxWindow> target = KeyTarget(instance);
  if (!target) return steps;
  auto before = std::make_shared<std::string>();
  // Somewhere else to click: another field of the page, else Tab.
  wxWeakRef<wxWindow> elsewhere;
  for (const Instance& other : FindInstances(page, "", false)) {
    if ((other.kind == Kind::Text || other.kind == Kind::Digits) && other.control.get() != instance.control.get()) {
      elsewhere = other.control.get();
      break;
    }
  }
  auto leaveByClick = [&steps, elsewhere] {
    if (elsewhere) steps.push_back(Click(elsewhere, RightEnd));
    else steps.push_back(Key(xkey::kTab));
  };
  const auto begin = [this, before, instance] {
    return Step{[this, before, instance] {
                  *before = Shown(instance);
                  m_box.clear();
                },
                {},
                false};
  };
  const bool cell = instance.row >= 0;
  auto end = [this, before, instance, name, cell, original](const std::string& what, const std::string& expected,
                                                              bool refusedKeys = false, bool mayCut = false) {
    return Step{[this, before, instance, name, cell, what, expected, refusedKeys, mayCut, original] {
                  // A refused cell edit opens again for the correction: left with Escape.
                  if (cell && !m_box.empty()) {
                    auto* grid = dynamic_cast<wxGrid*>(instance.control.get());
                    if (grid && grid->IsCellEditControlEnabled()) {
                      AddFirst({Key(xkey::kEscape), {[this, before, instance, name, what, expected, refusedKeys,
                                                      mayCut, original] {
                                                       Judge("case " + name + " " + what, expected, Shown(instance),
                                                             *before, original, refusedKeys, mayCut);
                                                     },
                                                     {}, false}});
                      return;
                    }
                  }
                  Judge("case " + name + " " + what, expected, Shown(instance), *before, original, refusedKeys,
                        mayCut);
                },
                {},
                false};
  };
  auto selectAll = [&steps, target] {
    steps.push_back(Click(target, RightEnd));
    steps.push_back(Key(xkey::kHome));
    steps.push_back(Key(xkey::kEnd, true));
  };
  const std::string head = value.size() > 1 ? value.substr(0, value.size() - 1) : "";
  const std::string last = value.empty() ? "" : value.substr(value.size() - 1);
  // One case: the control reached, keys typed, the typing ended, what it
  // shows then judged.
  using Action = std::function<void()>;
  auto typed = [&steps, &begin, &end](const Action& reach, const std::string& chars, const Action& ending,
                                      const std::string& what, const std::string& expected, bool refusedKeys = false,
                                      bool mayCut = false) {
    steps.push_back(begin());
    reach();
    AddChars(steps, chars);
    ending();
    steps.push_back(end(what, expected, refusedKeys, mayCut));
  };
  auto press = [&steps](unsigned long key) { return [&steps, key] { steps.push_back(Key(key)); }; };
  // The last character typed wrong, taken back with Backspace and typed
  // again; then the key that ends the typing.
  auto corrected = [&steps, last](unsigned long endKey) {
    return [&steps, last, endKey] {
      steps.push_back(Key(xkey::kBackSpace));
      AddChars(steps, last);
      steps.push_back(Key(endKey));
    };
  };
  // The value put on the clipboard, the control reached, Ctrl+V.
  auto pasted = [&steps, value](const Action& reach) {
    return [&steps, value, reach] {
      steps.push_back(Clipboard(value));
      reach();
      steps.push_back(Ctrl('v'));
    };
  };
  const Action nothing = [] {};
  switch (instance.kind) {
    case Kind::Text:
    case Kind::Digits:
    case Kind::Hex:
    case Kind::Mac: {
      const bool counts = instance.kind == Kind::Digits || instance.kind == Kind::Hex;
      typed(selectAll, value, press(xkey::kTab), "over a selection, Tab", value);
      typed([&] { selectAll(); steps.push_back(Key(xkey::kDelete)); }, value, leaveByClick,
            "from empty, a click elsewhere", value);
      typed(selectAll, head + Typo(value, counts), corrected(xkey::kTab), "Backspace correction, Tab", value);
      typed([&] { steps.push_back(Click(target, RightEnd)); steps.push_back(Key(xkey::kEnd)); }, "",
            corrected(xkey::kTab), "a click into the text, Backspace, Tab", value);
      typed(pasted(selectAll), "", press(xkey::kTab), "pasted, Tab", value);
      if (instance.kind == Kind::Digits) {
        typed(selectAll, "x", press(xkey::kTab), "a letter typed over, Tab (refused)", value, true);
        typed(selectAll, "4294967296", press(xkey::kTab), "beyond 32 bits, Tab", "4294967296", false, true);
      }
      // Left holding the value, for OK.
      typed(selectAll, value, press(xkey::kTab), "typed again, Tab", value);
      break;
    }
    case Kind::Ip: {
      auto firstOctet = [&steps, target](int count) { return [&steps, target, count] { steps.push_back(Click(target, RightEnd, count)); }; };
      typed(firstOctet(2), value, press(xkey::kTab), "typed over the first octet selected, Tab", value);
      typed([&] {
              firstOctet(1)();
              steps.push_back(Key(xkey::kEnd));
              for (int i = 0; i < 3; ++i) steps.push_back(Key(xkey::kBackSpace));
            },
            value, leaveByClick, "a click into the first octet, Backspace, a click elsewhere", value);
      typed(firstOctet(2), "",
            [&] {
              for (const std::string& octet : Octets(value)) {
                AddChars(steps, octet);
                steps.push_back(Key(xkey::kTab));
              }
            },
            "octets with Tab between", value);
      typed(firstOctet(2), head + Typo(value), corrected(xkey::kTab), "Backspace correction, Tab", value);
      typed(pasted(firstOctet(2)), "", press(xkey::kTab), "pasted into the first octet, Tab", value);
      typed(firstOctet(2), "256", press(xkey::kTab), "256 in the first octet, Tab (refused)", value, true);
      typed(firstOctet(2), value, press(xkey::kTab), "typed again, Tab", value);
      break;
    }
    case Kind::DigitsCell:
    case Kind::HexCell:
    case Kind::TextCell:
    case Kind::IpCell: {
      if (original.empty()) break;  // a blank row: typing one in adds an entry
      wxWeakRef<wxWindow> grid = instance.control.get();
      const int row = instance.row, column = instance.column;
      auto clickCell = [&steps, grid, column](int at) { return [&steps, grid, at, column] { steps.push_back(ClickCell(grid, at, column)); }; };
      typed(clickCell(row), value, press(xkey::kReturn), "typed over the cell, Return", value);
      typed(clickCell(row), head + Typo(value), corrected(xkey::kTab), "Backspace correction, Tab", value);
      typed(clickCell(row), value, clickCell(row > 0 ? row - 1 : row + 1), "typed, a click on another cell", value);
      typed([&] {
              clickCell(row)();
              steps.push_back(Key(xkey::kF2));
              steps.push_back(Key(xkey::kEnd));
            },
            "", corrected(xkey::kReturn), "F2 into the text, Backspace, Return", value);
      typed(pasted(clickCell(row)), "", nothing, "pasted", value);
      break;
    }
    case Kind::TickCell: {
      wxWeakRef<wxWindow> grid = instance.control.get();
      const std::string flipped = original == "1" ? "0" : "1";
      steps.push_back(begin());
      steps.push_back(ClickCell(grid, instance.row, instance.column));
      steps.push_back(end("a click", flipped));
      steps.push_back(begin());
      steps.push_back(Key(' '));
      steps.push_back(end("Space", original));
      break;
    }
    default: {
      std::deque<Step> picks = PickCases(instance, name, elsewhere.get());
      steps.insert(steps.end(), picks.begin(), picks.end());
      break;
    }
  }
  return steps;
}

Step Driver::PageStep(wxWindow& window, const std::string& title, const std::vector<int>& path, bool check,
                      bool record) {
  wxWeakRef<wxWindow> held = &window;
  return {[this, held, title, path, check, record] {
            wxWindow* shown = held.get();
            if (!shown) return;
            if (!ShowPages(*shown, path)) {
              Note("page " + PathText(path) + " of " + title + " refused to come to the front");
              return;
            }
            std::deque<Step> steps;
            // A choice or tick may grey or rebuild other controls of its
            // page: the typed ones are driven before it, then the picked
            // ones, the radio buttons (whose choice enables others), and
            // the check boxes (which turn a feature's controls on and off) last.
            std::deque<Step> picks, radios, ticks;
            std::map<int, int> driven;  // instances of a kind on this page
            if (!check) NoteGreyedCells(*shown, title, PathText(path));
            for (const Instance& instance : FindInstances(*shown, PathText(path), m_all, check)) {
              const std::string key = title + "|" + instance.where;
              if (check) {
                auto it = m_landed.find(key);
                if (it == m_landed.end()) continue;
                if (record) {
                  it->second.second = Shown(instance);
                  continue;
                }
                const std::string expected = it->second.second, got = Shown(instance);
                // A box that came as the window closed may have refused
                // what it held: then the device's value stands. Only a box
                // that refuses this value: one telling the write went well
                // excuses no value put back.
                const auto box = m_boxAtClose.find(title);
                const std::string boxText = box == m_boxAtClose.end() ? "" : box->second;
                const bool tick =
                    instance.kind == Kind::Check || instance.kind == Kind::TickCell || instance.kind == Kind::Radio;
                const auto notKept = m_notKept.find(key);
                const bool apart = expected != got && notKept != m_notKept.end();
                const bool refused = expected != got && !apart && m_original.count(key) &&
                                     m_original[key].second == got && explore::BoxRefusesValue(boxText, expected, tick);
                // A control greyed on the window opened again is not the
                // user's to set there (a custom clock behind a source not
                // chosen): what it shows is told, not judged.
                const bool greyed = expected != got && !refused && !apart && Greyed(instance);
                const bool ok = expected == got || refused || apart || greyed;
                if (!ok) ++m_failures;
                m_report << "landed " << it->second.first << " " << key << ": expected " << Quoted(expected)
                         << " shown " << Quoted(got) << (expected != got && !boxText.empty() ? " box " + Quoted(boxText) : "")
                         << (refused  ? " refused"
                             : apart  ? " (" + notKept->second + ")"
                             : greyed ? " (greyed, not kept)"
                             : ok     ? " ok"
                                      : " FAIL")
                         << "\n";
                continue;
              }
              m_original.emplace(key, std::make_pair(std::string(KindName(instance.kind)), Shown(instance)));
              // Each radio button's choice enables controls of its own.
              if (!m_all && instance.kind != Kind::Radio && driven[static_cast<int>(instance.kind)]++ > 0) {
                m_report << "instance " << KindName(instance.kind) << " " << key << " " << Shown(instance)
                         << " (found, not driven)\n";
                continue;
              }
              std::deque<Step> cases = CasesFor(instance, title, *shown);
              // A radio choice is no field of a record: it says where a value
              // another field or the Apply itself sends comes from (a clock's
              // source), so it is judged at the sheet opened again only.
              if (PickedOrTicked(instance.kind) && instance.kind != Kind::Radio)
                cases = FollowedToBytes(instance, title, *shown, PathText(path), std::move(cases));
              std::deque<Step>& into = instance.kind == Kind::Check   ? ticks
                                       : instance.kind == Kind::Radio ? radios
                                       : PickedOrTicked(instance.kind) ? picks
                                                                       : steps;
              into.insert(into.end(), cases.begin(), cases.end());
            }
            steps.insert(steps.end(), picks.begin(), picks.end());
            steps.insert(steps.end(), radios.begin(), radios.end());
            steps.insert(steps.end(), ticks.begin(), ticks.end());
            // What each holds once the page's cases are done is what OK
            // sends; one that an Apply sent and that shows the device's
            // value since keeps what it sent.
            steps.push_back({[this, held, title, path] {
                               wxWindow* window = held.get();
                               if (!window) return;
                               for (const Instance& instance : FindInstances(*window, PathText(path), m_all, true)) {
                                 const std::string key = title + "|" + instance.where;
                                 const auto applied = m_afterApply.find(key);
                                 if (applied != m_afterApply.end() && applied->second == Shown(instance)) continue;
                                 if (m_original.count(key)) m_landed[key] = {KindName(instance.kind), Shown(instance)};
                               }
                             },
                             {},
                             false});
            m_report.flush();
            AddFirst(std::move(steps));
          },
          {},
          false};
}

// A grid locked by a setting (a gateway's monitor lists while a port is
// a serial slave or uses User Define) takes no typing: its greyed cells are
// named, so that a page whose cells none were typed into says why.
void Driver::NoteGreyedCells(wxWindow& window, const std::string& title, const std::string& path) {
  std::map<std::string, int> greyed;  // by grid
  for (const Instance& instance : FindInstances(window, path, m_all, true)) {
    if (instance.row < 0 || !Greyed(instance)) continue;
    // "<page>/<place>/grid<id>", the cell's column and row left off.
    const std::string& where = instance.where;
    ++greyed[where.substr(0, where.rfind('.', where.rfind('.') - 1))];
  }
  for (const auto& [grid, count] : greyed)
    Note(title + "|" + grid + ": " + std::to_string(count) + " cells greyed (the grid is locked), not driven");
}

// Where Return ends a window's typing: a single-line field that leaves
// Return to the window, whose default button it presses.
bool ReturnPressesDefault(const Instance& instance) {
  if (instance.kind != Kind::Text && instance.kind != Kind::Digits && instance.kind != Kind::Hex) return false;
  auto* edit = dynamic_cast<wxTextCtrl*>(instance.control.get());
  return edit && !edit->IsMultiLine() && !edit->HasFlag(wxTE_PROCESS_ENTER);
}

Step Driver::ReturnStep(wxWindow& window, const std::string& title, const std::vector<std::vector<int>>& paths) {
  wxWeakRef<wxWindow> held = &window;
  return {[this, held, title, paths] {
            wxWindow* shown = held.get();
            if (!shown || !DefaultButton(*shown)) return;
            // The last page with such a field, its first one.
            for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
              if (!ShowPages(*shown, *path)) continue;
              for (const Instance& instance : FindInstances(*shown, PathText(*path), m_all)) {
                const std::string key = title + "|" + instance.where;
                auto landed = m_landed.find(key);
                if (!ReturnPressesDefault(instance) || landed == m_landed.end()) continue;
                AddFirst(ReturnCase(held, instance, title, key));
                return;
              }
            }
          },
          {},
          false};
}

// A value other than the one Tab left, typed over a selection and ended by
// Return: the window closes as with its default button, and the value is
// what the window opened again shows (the second pass).
std::deque<Step> Driver::ReturnCase(wxWeakRef<wxWindow> held, const Instance& instance, const std::string& title,
                                    const std::string& key) {
  const std::string kind = KindName(instance.kind);
  const std::string value = LandingValue(instance.kind, m_landed[key].second);
  wxWeakRef<wxWindow> target = KeyTarget(instance);
  auto before = std::make_shared<std::string>();
  std::deque<Step> steps;
  steps.push_back({[this, instance, before] {
                     *before = Shown(instance);
                     m_box.clear();
                   },
                   {},
                   false});
  steps.push_back(Click(target, RightEnd));
  steps.push_back(Key(xkey::kHome));
  steps.push_back(Key(xkey::kEnd, true));
  AddChars(steps, value);
  steps.push_back(Key(xkey::kReturn));
  auto until = std::make_shared<std::chrono::steady_clock::time_point>();
  steps.push_back({[until] { *until = std::chrono::steady_clock::now() + std::chrono::seconds(20); }, {}, false});
  steps.push_back({{},
                   [held, until] {
                     return !held.get() || !held->IsShown() || std::chrono::steady_clock::now() > *until;
                   },
                   false});
  steps.push_back({[this, held, instance, title, key, kind, value, before] {
                     const std::string line = "case " + kind + " " + key + " typed, Return presses the default button";
                     if (!held.get() || !held->IsShown()) {
                       // Closed: what it sent is read back in the second pass.
                       m_landed[key] = {kind, value};
                       m_report << line << ": expected " << Quoted(value) << " window closed"
                                << (m_box.empty() ? "" : " box " + Quoted(m_box)) << " ok\n";
                       m_report.flush();
                       return;
                     }
                     // Left up: only a box refusing the value may keep it so.
                     Judge(line, value, Shown(instance), *before, m_original[key].second, false, false);
                     if (m_box.empty()) {
                       ++m_failures;
                       Note("FAIL Return left " + title + " up without a box");
                     }
                   },
                   {},
                   false});
  return steps;
}

void Driver::TypeIntoWindow(wxWindow& window, const std::string& title) {
  std::deque<Step> steps;
  // A window typed into again (a form of another list) starts afresh.
  m_boxAtClose.erase(title);
  const auto ofTitle = [&title](const auto& entry) { return entry.first.rfind(title + "|", 0) == 0; };
  std::erase_if(m_afterApply, ofTitle);
  std::erase_if(m_notKept, ofTitle);
  const std::vector<std::vector<int>> paths = PagePaths(window);
  for (const std::vector<int>& path : paths) steps.push_back(PageStep(window, title, path, false));
  wxWeakRef<wxWindow> held = &window;
  // Where Return commits, the last field's typing ends with it.
  steps.push_back(ReturnStep(window, title, paths));
  // Else the window's OK (or the button Return would press) clicked as a
  // user does.
  std::deque<Step> commit = CommitSteps(held, title, kOkTries);
  steps.insert(steps.end(), commit.begin(), commit.end());
  AddFirst(std::move(steps));
}

// The window's OK clicked. A box that refuses it leaves the window up: a
// field it put back to the device's value (as a page does with a number
// out of its range) had its typed value refused there, and OK is clicked
// again, as a user does after reading the box. Refused with nothing put
// back (or past the tries), nothing it held was sent: it is cancelled.
std::deque<Step> Driver::CommitSteps(wxWeakRef<wxWindow> held, const std::string& title, int triesLeft) {
  std::deque<Step> steps;
  steps.push_back({[this, held] {
                     wxWindow* shown = held.get();
                     if (!shown || !shown->IsShown()) return;
                     m_box.clear();
                     wxWindow* ok = CommitButton(*shown);
                     if (!ok) {
                       Note("no OK on " + shown->GetName().utf8_string());
                       return;
                     }
                     explore::FocusForKeys(*ok);
                     explore::ClickAt(*ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
                   },
                   {},
                   false});
  auto until = std::make_shared<std::chrono::steady_clock::time_point>();
  steps.push_back({[until] { *until = std::chrono::steady_clock::now() + std::chrono::seconds(20); }, {}, false});
  steps.push_back({{}, [held, until] { return !held.get() || !held->IsShown() || std::chrono::steady_clock::now() > *until; }, false});
  steps.push_back({[this, held, title, triesLeft] {
                     if (!held.get() || !held->IsShown()) {
                       if (!m_box.empty()) {
                         Note("box after OK on " + title + ": " + Quoted(m_box));
                         std::string& boxes = m_boxAtClose[title];
                         boxes += (boxes.empty() ? "" : " / ") + m_box;
                       }
                       return;
                     }
                     if (!m_box.empty() && triesLeft > 1 && PutBackAtOk(*held, title)) {
                       AddFirst(CommitSteps(held, title, triesLeft - 1));
                       return;
                     }
                     Note("OK refused on " + title + (m_box.empty() ? "" : ": " + Quoted(m_box)) +
                          "; cancelled, nothing sent");
                     // What an Apply sent before stays; the rest is as the device had it.
                     for (auto& [key, value] : m_landed) {
                       if (key.rfind(title + "|", 0) != 0 || !m_original.count(key)) continue;
                       const auto applied = m_afterApply.find(key);
                       value = applied == m_afterApply.end() ? m_original[key]
                                                             : std::make_pair(value.first, applied->second);
                     }
                     if (auto* dialog = dynamic_cast<wxDialog*>(held.get())) dialog->EndModal(wxID_CANCEL);
                   },
                   {},
                   false});
  return steps;
}

// The fields of the page in front that OK's box put back: each shows the
// device's value again instead of the one typed last, whose case is then
// a refusal at OK. What OK sends of it is the device's value.
bool Driver::PutBackAtOk(wxWindow& window, const std::string& title) {
  bool any = false;
  for (const Instance& instance : FindInstances(window, PathText(FrontPath(window)), m_all, true)) {
    const std::string key = title + "|" + instance.where;
    const auto landed = m_landed.find(key);
    const auto original = m_original.find(key);
    if (landed == m_landed.end() || original == m_original.end()) continue;
    const std::string shown = Shown(instance);
    if (shown == landed->second.second || shown != original->second.second) continue;
    // Only a box that refuses the value excuses putting it back.
    const bool tick = instance.kind == Kind::Check || instance.kind == Kind::TickCell || instance.kind == Kind::Radio;
    if (!explore::BoxRefusesValue(m_box, landed->second.second, tick)) continue;
    m_report << "case " << landed->second.first << " " << key << " OK: expected " << Quoted(landed->second.second)
             << " shown " << Quoted(shown) << " box " << Quoted(m_box) << " refused\n";
    m_report.flush();
    landed->second.second = shown;
    any = true;
  }
  return any;
}

void Driver::CheckWindowAgain(wxWindow& window, const std::string& title, bool record) {
  std::deque<Step> steps;
  for (const std::vector<int>& path : PagePaths(window))
    steps.push_back(PageStep(window, title, path, true, record));
  wxWeakRef<wxWindow> held = &window;
  steps.push_back({[held] {
                     if (auto* dialog = dynamic_cast<wxDialog*>(held.get()); dialog && dialog->IsModal())
                       dialog->EndModal(wxID_CANCEL);
                   },
                   {},
                   false});
  AddFirst(std::move(steps));
}

bool DriveEveryInstance() {
  const char* all = std::getenv("QRV_CONTRACT_ALL");
  return all && std::string(all) == "1";
}

Driver& TheDriver(const std::string& reportPath) {
  static Driver* driver = new Driver(reportPath, DriveEveryInstance());
  return *driver;
}

void AddContractCommands(ScriptHook::Commands& commands) {
  // The modal dialog in front, typed into and closed, then opened again by
  // the script (its next lines) and checked with contract-again.
  for (const char* name : {"contract-sheet", "contract-again"}) {
    const bool again = std::string(name) == "contract-again";
    commands[name] = [again](const std::string& rest) {
      const std::size_t blank = rest.find(' ');
      const std::string report = rest.substr(0, blank);
      const std::string done = blank == std::string::npos ? "" : rest.substr(blank + 1);
      Driver& driver = TheDriver(report);
      wxDialog* dialog = SheetUp();
      if (!dialog) {
        driver.Note("no dialog in front");
      } else {
        const std::string title = dialog->GetTitle().utf8_string();
        if (again) driver.CheckWindowAgain(*dialog, title);
        else driver.TypeIntoWindow(*dialog, title);
      }
      driver.Do([done] { platform::WriteFileAtomic(done, "done\n", 5); });
    };
  }
}

}  // namespace qrv::contract
