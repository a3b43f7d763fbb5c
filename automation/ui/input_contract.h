// The input contract: every editable control of a window typed into as a
// user types (the display's real keys and clicks: from empty, over a
// selection, after a click into the text, with Backspace corrections, ended
// by Tab, a click elsewhere, Return in a cell; pasted; refused values), and
// each time what it then shows judged: the typed value landed exactly, or a
// box refused it and the control shows what it did before. The window is
// then closed with its OK (its values go to the device or file), and a
// second pass on the window opened again finds each control holding the
// value typed last. Where Return presses the window's default button, the
// last field's typing ends with Return instead of OK. The instances are
// found by kind among the window's controls on every page (a digits field
// by the letters it refuses: input_contract_controls.h), so a new page is
// driven with the rest. Drop-downs, check boxes, up-down buttons and date
// and time pickers are picked, ticked and stepped after a page's typed
// fields, radio buttons chosen after those (and the controls a choice
// enables driven then), check boxes last (input_contract_picks.cpp).
//
// The report, one line each:
//   instance <kind> <window>|<where> <shown>
//   case <kind> <window>|<where> <case>: expected "<v>" shown "<v>" [box "<text>"] ok|refused|FAIL
//   landed <kind> <window>|<where>: expected "<v>" shown "<v>" [box "<text>"] ok|refused|FAIL   (the
//     second pass; refused: a box that came as the window closed refused the value (a range it is
//     outside, a length it is over: refusal_box.h), and the control shows the device's value from before;
//     a box telling how the write went ("Configuration is succeessful") refuses nothing)
//   bytes <kind> <window>|<where>: ... ok|refused|FAIL|(...)   (a pick, tick or step followed through
//     its page's Apply to the device's record: input_contract_bytes.cpp)
//   note <text>
// Each step runs once the program has taken the input before it.
#pragma once

#include <wx/timer.h>
#include <wx/weakref.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/ui/input_contract_controls.h"
#include "common/ui/script_hook.h"

namespace qrv::contract {

// A step of the contract, run from the event loop once the input before it
// was taken; a wait holds the steps after it until until() holds.
struct Step {
  std::function<void()> act;
  std::function<bool()> until;
  // The act may run a modal loop (a sheet opened); the steps go on inside it.
  bool detached = false;
};

class Driver : public wxTimer {
 public:
  Driver(const std::string& reportPath, bool all);

  // Steps run after those queued, or before them (from inside a step).
  void Add(Step step) { m_steps.push_back(std::move(step)); }
  void AddFirst(std::deque<Step> steps);
  void Do(std::function<void()> act) { Add({std::move(act), {}, false}); }
  void WaitUntil(std::function<bool()> until) { Add({{}, std::move(until), false}); }

  // The window's contract, first pass: every page's instances typed into,
  // then its OK. Steps put first.
  void TypeIntoWindow(wxWindow& window, const std::string& title);
  // The second pass, on the window opened again: each instance shows what
  // the first left in it; then the window is cancelled.
  // With record, what each shows becomes what the next check expects (the
  // window's values as they stand before they are saved and read back,
  // after other windows may have changed the same record).
  void CheckWindowAgain(wxWindow& window, const std::string& title, bool record = false);

  void Note(const std::string& text);
  bool Idle() const { return m_steps.empty() && !m_busy; }
  int Failures() const { return m_failures; }

  void Notify() override;

 private:
  // Brings the page to the front and puts its instances' cases (or checks) first.
  Step PageStep(wxWindow& window, const std::string& title, const std::vector<int>& path, bool check,
                bool record = false);
  std::deque<Step> CasesFor(const Instance& instance, const std::string& title, wxWindow& page);
  // The page's greyed grid cells, named by grid with their number.
  void NoteGreyedCells(wxWindow& window, const std::string& title, const std::string& path);
  // The case's verdict: the value landed as expected, or a box refused it
  // and the control shows what it did before (or the device's value);
  // refusedKeys: keys the control refuses as they are typed (a letter in a
  // digits field); mayCut: keys past the field's limit refused so.
  void Judge(const std::string& line, const std::string& expected, const std::string& shown,
             const std::string& before, const std::string& original, bool refusedKeys, bool mayCut);
  bool AnswerBox();
  // The cases of the kinds picked or stepped rather than typed (input_contract_picks.cpp):
  // drop-downs, check boxes, up-down buttons, date and time pickers; original:
  // what the control (an up-down button's field) showed as its page came up.
  std::deque<Step> PickCases(const Instance& instance, const std::string& name, wxWindow* elsewhere);
  std::deque<Step> ChoiceCases(const Instance& instance, const std::string& name, const std::string& original,
                               wxWindow* elsewhere);
  // The target entry of the drop-down list shown clicked; skipped set when
  // it is not in the shown part of the list.
  Step ClickListEntry(std::shared_ptr<int> target, const std::string& name, std::shared_ptr<bool> skipped);
  std::deque<Step> ComboCellCases(const Instance& instance, const std::string& name, const std::string& original);
  std::deque<Step> CheckCases(const Instance& instance, const std::string& name, const std::string& original);
  std::deque<Step> SpinCases(const Instance& instance, const std::string& name, const std::string& original);
  std::deque<Step> PickerCases(const Instance& instance, const std::string& name, const std::string& original);
  // A radio button chosen with a click and with the arrows, left chosen;
  // then the controls its choice enabled on the page are driven.
  std::deque<Step> RadioCases(const Instance& instance, const std::string& name);
  // The first and last step of a case of a control whose change may ask a
  // question at once (a tick or a choice that acts on the device by
  // itself): the question is declined, the control must keep what it
  // showed, skipNote(question) is noted and the control's later cases are
  // not run. expected(before) is what the case must leave shown.
  struct Expect;
  Step BeginDeclining(std::shared_ptr<Expect> state, const Instance& instance,
                      std::function<std::string(const std::string&)> expected);
  Step EndDeclining(std::shared_ptr<Expect> state, const Instance& instance, const std::string& name,
                    const std::string& original, const std::string& what,
                    std::function<std::string(const std::string&)> skipNote);
  // The step, left out once the control's question was declined.
  static Step UnlessSkipped(std::shared_ptr<Expect> state, Step step);
  // Where the window has a default button: the last page's first field
  // typed anew and ended by Return, which must commit it as OK does.
  Step ReturnStep(wxWindow& window, const std::string& title, const std::vector<std::vector<int>>& paths);
  std::deque<Step> ReturnCase(wxWeakRef<wxWindow> held, const Instance& instance, const std::string& title,
                              const std::string& key);

  // The window's OK clicked, and clicked again while its box puts back a
  // refused field, at most triesLeft times.
  std::deque<Step> CommitSteps(wxWeakRef<wxWindow> held, const std::string& title, int triesLeft);
  bool PutBackAtOk(wxWindow& window, const std::string& title);
  // The picked, ticked or stepped instance followed to the device's bytes
  // through its page's Apply (input_contract_bytes.cpp): the page's edits
  // applied first, then the instance's cases, then an Apply that must
  // change the device's record and bring the value back.
  struct Followed;
  std::deque<Step> FollowedToBytes(const Instance& instance, const std::string& title, wxWindow& window,
                                   const std::string& path, std::deque<Step> cases);
  // The window's Apply clicked when it is enabled, waited for, its boxes kept.
  void AddApply(std::deque<Step>& steps, wxWeakRef<wxWindow> held, const std::string& title,
                const std::string& path, std::shared_ptr<Followed> followed);
  // After a refused Apply: the focused field given the device's value back
  // as a user does, then applied again.
  void CorrectRefused(wxWeakRef<wxWindow> held, const std::string& title, const std::string& path,
                      std::shared_ptr<Followed> state);
  // What the page's instances show is what goes to the device.
  void NoteSent(wxWindow& window, const std::string& title, const std::string& path);
  // Apply greyed: the page's instances that show other than the device gave
  // are no part of its record (a rule editor's fields, a monitor's choices).
  void NotInTheRecord(wxWindow& window, const std::string& title, const std::string& path);
  // The page's instances other than control that are not in the record and
  // show other than the device's value (a rule editor's choices): the
  // device's value by key; and whether each shows that value again.
  std::map<std::string, std::string> EditorShown(wxWindow& window, const std::string& title, const std::string& path,
                                                 const Instance& control) const;
  bool EditorPutBack(wxWindow& window, const std::string& title, const std::string& path,
                     const std::map<std::string, std::string>& editor) const;
  // The value the device gave the instance: at its page's last Apply, else as its page came up.
  std::string DeviceValue(const std::string& key) const;
  // The page's instances are not shown again as sent, for why.
  void NotKept(const std::string& title, const std::string& path, const std::string& why);
  // Whether shown is what the device gave back to the instance the line
  // names at its page's last Apply (a refusal may put that back).
  bool DeviceGaveBack(const std::string& line, const std::string& shown) const;

  std::ofstream m_report;
  const bool m_all;
  std::deque<Step> m_steps;
  bool m_busy = false;
  bool m_waitingOnInput = false;
  int m_quietTicks = 0;
  unsigned long m_marks = 0;
  int m_failures = 0;
  std::string m_box;  // the text of a box that came up in the case at hand
  // While a control is ticked or picked, a question it asks at once (before
  // OK) is answered No: it acts on the device by itself, as a command does.
  bool m_declineQuestions = false;
  std::string m_declined;  // the question declined in the case at hand
  // The value each instance was left with, by "<window>|<where>".
  std::map<std::string, std::pair<std::string, std::string>> m_landed;  // kind, value
  std::map<std::string, std::pair<std::string, std::string>> m_original;
  // The boxes that came as each window's values were sent (its Apply, its
  // OK), by its title.
  std::map<std::string, std::string> m_boxAtClose;
  // What each instance showed after its page's last Apply (the device's value read back).
  std::map<std::string, std::string> m_afterApply;
  // The instances whose value is not shown again as sent, and why.
  std::map<std::string, std::string> m_notKept;
};

// Script commands: contract-sheet <report> <done file>: the modal dialog in
// front typed into and closed with OK; contract-again <report> <done file>:
// the dialog in front (opened again) checked and cancelled. The done file
// is written once the steps have run.
void AddContractCommands(ScriptHook::Commands& commands);

// The driver of the program run (made on first use).
Driver& TheDriver(const std::string& reportPath);
// Whether the walk drives every instance (QRV_CONTRACT_ALL=1) or the first of
// each kind on each page.
bool DriveEveryInstance();

}  // namespace qrv::contract
