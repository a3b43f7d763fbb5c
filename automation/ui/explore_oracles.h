// The explorer's oracles in the program. They see what each step does and
// what the program shows, and write a finding ("explore finding: ...")
// where automation/core judges one: a committed text lost without a
// word, a box loop, an applied text the device does not hold as shown, a
// saved or opened file that does not hold what the program holds, a
// program that can no longer be closed after the walk.
// They also mark each close of the main window a step asked for ("explore
// end asked after step <n>"), so that the driver tells a program that was
// closed from one that ended by itself.
#pragma once

#include <wx/eventfilter.h>
#include <wx/window.h>
// after the window header, which brings what it needs
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "automation/core/box_loop.h"
#include "automation/core/explore_walk.h"
#include "automation/ui/explore_grid_refusal.h"
#include "automation/ui/explore_landed.h"
#include "automation/ui/explore_lost_input.h"
#include "automation/ui/explore_saved.h"
#include "automation/ui/explore_shown_dialogs.h"
#include "automation/ui/explore_step_log.h"

namespace qrv::explore {

class Oracles : public wxEventFilter {
 public:
  // main: the main window at the walk's start; closeSeconds: how long the
  // program may take to close after the walk's last step.
  Oracles(const StepLog& log, wxWindow* main, int closeSeconds);
  ~Oracles() override;
  Oracles(const Oracles&) = delete;
  Oracles& operator=(const Oracles&) = delete;

  // Before a step is chosen: the typing committed at the last one judged.
  // False while the program still settles what a box left (no step now).
  bool BeforeStep();
  // A step of the action on the window in front, before it acts (a change
  // of a control's value is told with its control, by Changing).
  void Step(Action action, wxWindow* front);
  // A control's value about to change (typed, picked, ticked) by a step
  // that sends its events; keys and clicks through the display are told
  // as they arrive. A text put into an edit or a cell, whole as a paste, is
  // the user's typing there, as keys are (a box it brings answers it).
  void Changing(wxWindow& control, int row = 0, int column = 0);
  // Keys about to be typed through the display: they are committed a tick
  // or more later, and a box that one of them brought (shown before that
  // tick) answers that typing.
  void KeysSending() { m_boxSinceKeys = false; }
  // A typed text about to be committed into an edit, combo box or grid
  // cell: what the control showed before the typing, and shows now.
  // ownEditor: the grid opened the cell's editor itself; one the step opened
  // on a cell the grid does not edit on a click ends as the grid decides,
  // and a box then is no refusal of that text.
  void Committing(wxWindow& control, int row, int column, std::string before, std::string entered,
                  bool ownEditor = true);
  // A file chooser answered with a file of the walk's folder, to save it
  // there or open it; judged by the program's check, once given.
  void FileChosen(const std::string& path, bool save);
  void JudgeSavesWith(SavedWatch::Difference difference) { m_saved.JudgeWith(std::move(difference)); }
  void JudgeChosenFilesWith(SavedWatch::ChosenCheck chosen) { m_saved.JudgeChosenWith(std::move(chosen)); }
  // The field the box shown last refused as it lost the focus (nullptr
  // when it was no field's refusal, or once forgotten): the walk may go
  // back to it once the box is answered.
  wxTextCtrl* RefusedField() const { return m_refusedField.get(); }
  void ForgetRefusedField() { m_refusedField = nullptr; }
  // How many message boxes came up in the walk so far.
  int BoxesShown() const { return m_boxesShown; }
  // The main window destroyed from outside: an end that cannot be refused.
  void EndAsked();
  // At each of the walk's closing ticks: once the program has not closed in
  // its time, the finding, and the process ends.
  void Finishing();

  int FilterEvent(wxEvent& event) override;

 private:
  void OnDialogShown(wxDialog& dialog);
  // A key or click (click: the mouse event) reaching a window of the
  // program: a change of the control it reaches, a request (Return,
  // Escape, a button) or a move to another control; on a box, an answer.
  void UserInput(wxEvent& event, const wxMouseEvent* click);
  // A field losing the focus: a box now is its refusal (judged by field).
  void FieldLeft(wxEvent& event);

  const StepLog& m_log;
  wxWeakRef<wxWindow> m_main;
  const int m_closeSeconds;
  LostInputWatch m_input;
  GridRefusalWatch m_gridRefusal;
  BoxLoopWatch m_boxLoop;
  LandedWatch m_landed;
  SavedWatch m_saved;
  // A box came up during this step: a value the step typed and then
  // committed was told about, however early in its typing (an address's
  // octet refused at its third digit).
  bool m_boxThisStep = false;
  // A box came up since the last typing by keys began.
  bool m_boxSinceKeys = false;
  int m_queuedWaits = 0;  // steps held back for work queued behind a typing
  std::vector<wxWeakRef<wxTextCtrl>> m_leftFields;  // the fields left since the last box
  wxWeakRef<wxTextCtrl> m_refusedField;
  int m_boxesShown = 0;
  std::unique_ptr<ShownDialogs> m_dialogs;
  bool m_finishing = false;
  std::chrono::steady_clock::time_point m_finishStarted{};
};

// A finding line on stderr.
void WriteFinding(const std::string& what);

}  // namespace qrv::explore
