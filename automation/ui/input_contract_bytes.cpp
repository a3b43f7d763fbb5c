// The input contract's picks, ticks and steps followed to the device's
// bytes. A typed text can be looked for in what the device received; a
// choice, a tick or a number is held as a code, a bit or a binary number
// where the page's record puts it. So the page's own Apply sends the one
// control's change on its own: the page's edits before it are applied first
// (what each shows then is what the device must give back), then the
// control is worked, and its page applied again while the simulated
// devices' records are read before and after (their control socket,
// QRV_EXPLORE_DEVICES_CONTROL; none: nothing followed). A change that
// enables Apply is in the page's record: its Apply must write, the device
// must merge every field bit the write asks, some byte of the device must
// change, and the control must show what it did before, read back from
// the device. A change that leaves Apply greyed is no part of the record
// and is only named. The report's line:
//   bytes <kind> <window>|<where>: "<before>" -> "<sent>" shown after Apply "<v>",
//     <n> bytes changed (<first ones>), writes: <notes> ok|refused|FAIL|(not in the record)
#include <wx/button.h>
#include <wx/dialog.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

#include "automation/core/device_record.h"
#include "automation/core/record_change.h"
#include "automation/core/refusal_box.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract.h"
#include "automation/ui/input_contract_controls.h"
#include "automation/ui/input_contract_steps.h"
#include "automation/ui/script_runner.h"

namespace qrv::contract {
namespace {

// The simulators answer at once: a read of every block takes well below it.
constexpr int kDevicesMs = 5000;
constexpr int kApplySeconds = 20;

const char* DevicesControl() {
  const char* control = std::getenv("QRV_EXPLORE_DEVICES_CONTROL");
  return control && *control ? control : nullptr;
}

wxButton* ApplyButton(wxWindow* window) {
  auto* apply = window ? dynamic_cast<wxButton*>(window->FindWindow(wxID_APPLY)) : nullptr;
  return apply && apply->IsShownOnScreen() ? apply : nullptr;
}

std::string InQuotes(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// What one followed Apply saw.
struct Driver::Followed {
  bool clicked = false;
  bool skip = false;  // nothing of the control to follow
  bool pending = false;  // edits the Apply left unsent (refused)
  bool correct = false;  // a refused field is given the device's value back, and applied again
  std::string before, sent;
  // The page's controls not in the record that showed other than the
  // device's as the control was applied (a rule editor's), with the device's.
  std::map<std::string, std::string> editor;
  std::vector<explore::Bytes> blocks;
  std::string error;
  std::chrono::steady_clock::time_point until;
};

void Driver::NoteSent(wxWindow& window, const std::string& title, const std::string& path) {
  for (const Instance& instance : FindInstances(window, path, m_all)) {
    const std::string key = title + "|" + instance.where;
    if (m_original.count(key)) m_landed[key] = {KindName(instance.kind), Shown(instance)};
  }
}

void Driver::NotInTheRecord(wxWindow& window, const std::string& title, const std::string& path) {
  for (const Instance& instance : FindInstances(window, path, m_all)) {
    const std::string key = title + "|" + instance.where;
    const auto applied = m_afterApply.find(key);
    const auto original = m_original.find(key);
    if (original == m_original.end()) continue;
    const std::string& device = applied != m_afterApply.end() ? applied->second : original->second.second;
    if (Shown(instance) != device) m_notKept.emplace(key, "not in the record: its change left Apply greyed");
  }
}

std::map<std::string, std::string> Driver::EditorShown(wxWindow& window, const std::string& title,
                                                      const std::string& path, const Instance& control) const {
  std::map<std::string, std::string> editor;
  for (const Instance& instance : FindInstances(window, path, m_all)) {
    const std::string key = title + "|" + instance.where;
    const auto why = m_notKept.find(key);
    if (instance.control.get() == control.control.get() && instance.row == control.row &&
        instance.column == control.column)
      continue;
    if (why == m_notKept.end() || why->second.rfind("not in the record", 0) != 0) continue;
    if (const std::string device = DeviceValue(key); Shown(instance) != device) editor[key] = device;
  }
  return editor;
}

bool Driver::EditorPutBack(wxWindow& window, const std::string& title, const std::string& path,
                           const std::map<std::string, std::string>& editor) const {
  std::size_t back = 0;
  for (const Instance& instance : FindInstances(window, path, m_all, true)) {
    const std::string key = title + "|" + instance.where;
    const auto device = editor.find(key);
    if (device != editor.end() && Shown(instance) == device->second) ++back;
  }
  return back == editor.size();
}

std::string Driver::DeviceValue(const std::string& key) const {
  const auto applied = m_afterApply.find(key);
  if (applied != m_afterApply.end()) return applied->second;
  const auto original = m_original.find(key);
  return original == m_original.end() ? "" : original->second.second;
}

void Driver::NotKept(const std::string& title, const std::string& path, const std::string& why) {
  const std::string prefix = title + "|" + path + "/";
  for (const auto& [key, value] : m_landed)
    if (key.rfind(prefix, 0) == 0) m_notKept.emplace(key, why);
}

void Driver::AddApply(std::deque<Step>& steps, wxWeakRef<wxWindow> held, const std::string& title,
                      const std::string& path, std::shared_ptr<Followed> followed) {
  auto state = followed ? followed : std::make_shared<Followed>();
  steps.push_back({[this, held, title, path, state] {
                     state->clicked = false;
                     wxButton* apply = ApplyButton(held.get());
                     if (state->skip || !apply) return;
                     if (!apply->IsEnabled()) {
                       NotInTheRecord(*held.get(), title, path);
                       return;
                     }
                     // What each control shows now is what this Apply sends.
                     NoteSent(*held.get(), title, path);
                     m_box.clear();
                     state->clicked = true;
                     state->until = std::chrono::steady_clock::now() + std::chrono::seconds(kApplySeconds);
                     explore::FocusForKeys(*apply);
                     explore::ClickAt(*apply, wxPoint(apply->GetClientSize().x / 2, apply->GetClientSize().y / 2));
                   },
                   {},
                   false});
  // Done when the window is in front again with its edits applied (Apply
  // greyed), or a box came about them.
  steps.push_back({{},
                   [this, held, state] {
                     if (!state->clicked || !held.get() || !held->IsShown()) return true;
                     if (std::chrono::steady_clock::now() > state->until) return true;
                     wxButton* apply = ApplyButton(held.get());
                     return LastModalDialog() == held.get() && !explore::YieldHoldsInput() &&
                            (!apply || !apply->IsEnabled() || !m_box.empty());
                   },
                   false});
  steps.push_back({[this, held, title, path, state] {
                     if (!state->clicked || !held.get()) return;
                     wxButton* apply = ApplyButton(held.get());
                     state->pending = apply && apply->IsEnabled();
                     if (!m_box.empty()) {
                       Note("box after Apply on " + title + ": " + InQuotes(m_box));
                       std::string& boxes = m_boxAtClose[title];
                       boxes += (boxes.empty() ? "" : " / ") + m_box;
                     }
                     if (!held->IsShown()) return;
                     if (state->pending) {
                       // Refused: the page keeps its edits and the field it
                       // named has the focus. A user puts the device's value
                       // back there and applies again.
                       if (state->correct && !m_box.empty()) CorrectRefused(held, title, path, state);
                       return;
                     }
                     // What each shows now came back from the device.
                     for (const Instance& instance : FindInstances(*held.get(), path, m_all))
                       m_afterApply[title + "|" + instance.where] = Shown(instance);
                   },
                   {},
                   false});
}

void Driver::CorrectRefused(wxWeakRef<wxWindow> held, const std::string& title, const std::string& path,
                            std::shared_ptr<Followed> state) {
  state->correct = false;
  wxWindow* focus = wxWindow::FindFocus();
  for (const Instance& instance : FindInstances(*held.get(), path, m_all)) {
    wxWindow* target = KeyTarget(instance);
    if (!focus || !target || (focus != target && !target->IsDescendant(focus))) continue;
    const std::string key = title + "|" + instance.where;
    const auto applied = m_afterApply.find(key);
    const auto original = m_original.find(key);
    if (original == m_original.end()) return;
    const std::string device = applied != m_afterApply.end() ? applied->second : original->second.second;
    Note("the field refused at Apply, " + key + ", given the device's value " + InQuotes(device) + " back");
    std::deque<Step> steps;
    steps.push_back(Click(target, RightEnd));
    steps.push_back(Key(explore::xkey::kHome));
    steps.push_back(Key(explore::xkey::kEnd, true));
    AddChars(steps, device);
    steps.push_back(Key(explore::xkey::kTab));
    AddApply(steps, held, title, path, state);
    AddFirst(std::move(steps));
    return;
  }
}

std::deque<Step> Driver::FollowedToBytes(const Instance& instance, const std::string& title, wxWindow& window,
                                         const std::string& path, std::deque<Step> cases) {
  const char* control = DevicesControl();
  if (!control || !ApplyButton(&window)) return cases;
  const std::string socket = control;
  const std::string line = std::string("bytes ") + KindName(instance.kind) + " " + title + "|" + instance.where;
  wxWeakRef<wxWindow> held = &window;
  auto followed = std::make_shared<Followed>();
  std::deque<Step> steps;
  // The page's edits so far applied first: what the control's own Apply
  // then changes is the control's.
  auto flush = std::make_shared<Followed>();
  steps.push_back({[flush] { flush->correct = true; }, {}, false});
  AddApply(steps, held, title, path, flush);
  steps.push_back({[this, instance, followed] {
                     followed->skip = false;
                     followed->before = Shown(instance);
                   },
                   {},
                   false});
  steps.insert(steps.end(), cases.begin(), cases.end());
  steps.push_back({[this, instance, held, title, path, followed, flush, socket, line] {
                     followed->sent = Shown(instance);
                     followed->skip = true;
                     if (!held.get() || !instance.control || followed->sent == followed->before) return;
                     if (flush->clicked && flush->pending) {
                       m_report << line << ": not followed: the page's Apply before it was refused\n";
                       return;
                     }
                     wxButton* apply = ApplyButton(held.get());
                     if (!apply || !apply->IsEnabled()) {
                       m_report << line << ": " << InQuotes(followed->before) << " -> " << InQuotes(followed->sent)
                                << ", Apply stays greyed (not in the record)\n";
                       NotInTheRecord(*held.get(), title, path);
                       return;
                     }
                     followed->editor = EditorShown(*held.get(), title, path, instance);
                     followed->error.clear();
                     followed->blocks = explore::ReadDeviceBlocks(socket, kDevicesMs, followed->error);
                     if (followed->error.empty()) explore::AskDevices(socket, "log-clear", kDevicesMs, followed->error);
                     if (!followed->error.empty()) {
                       Note("FAIL the devices' records could not be read: " + followed->error);
                       ++m_failures;
                       return;
                     }
                     followed->skip = false;
                   },
                   {},
                   false});
  AddApply(steps, held, title, path, followed);
  steps.push_back({[this, instance, held, title, path, followed, socket, line] {
                     if (followed->skip) return;
                     if (!followed->clicked) return;
                     std::string error;
                     const std::vector<explore::Bytes> after = explore::ReadDeviceBlocks(socket, kDevicesMs, error);
                     const std::string log = explore::AskDevices(socket, "log", kDevicesMs, error);
                     if (!error.empty()) {
                       Note("FAIL the devices' records could not be read: " + error);
                       ++m_failures;
                       return;
                     }
                     const explore::RecordChange change = explore::CompareRecords(followed->blocks, after);
                     explore::FollowedApply apply;
                     apply.writes = explore::WriteNotes(log);
                     std::string notes;
                     for (const std::string& note : apply.writes) notes += (notes.empty() ? "" : "; ") + note;
                     apply.closed = !held.get() || !held->IsShown();
                     const std::string shown = apply.closed ? "(closed)" : Shown(instance);
                     apply.refusedByBox = explore::BoxRefusesValue(
                         m_box, followed->sent, instance.kind == Kind::Check || instance.kind == Kind::TickCell);
                     apply.change = change;
                     apply.before = followed->before;
                     apply.sent = followed->sent;
                     apply.shown = shown;
                     apply.editorPutBack = !apply.closed && !followed->editor.empty() &&
                                           EditorPutBack(*held.get(), title, path, followed->editor);
                     const std::string verdict = explore::FollowedVerdict(apply);
                     if (verdict == "(its window closed at the Apply)")
                       NotKept(title, path, "its window closed at an Apply");
                     if (verdict.rfind("(not in the record", 0) == 0)
                       m_notKept.emplace(title + "|" + instance.where, verdict.substr(1, verdict.size() - 2));
                     if (verdict == "FAIL") ++m_failures;
                     m_report << line << ": " << InQuotes(followed->before) << " -> " << InQuotes(followed->sent)
                              << " shown after Apply " << InQuotes(shown) << ", " << change.bytes << " bytes changed"
                              << (change.first.empty() ? "" : " (" + change.first + ")") << ", writes: "
                              << (notes.empty() ? "none" : notes) << (m_box.empty() ? "" : " box " + InQuotes(m_box))
                              << " " << verdict << "\n";
                     m_report.flush();
                   },
                   {},
                   false});
  return steps;
}

}  // namespace qrv::contract
