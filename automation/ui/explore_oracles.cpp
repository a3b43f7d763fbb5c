#include "automation/ui/explore_oracles.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "automation/core/findings.h"
#include "automation/ui/explore_address_field.h"
#include "automation/ui/explore_main_window.h"
#include "automation/ui/explore_still_up.h"
#include "common/ui/modal_loop_order.h"

namespace qrv::explore {
namespace {

std::size_t ModalLoops() { return ModalLoopOrder::Instance().Loops().size(); }

// A key for a control (and a grid's cell) whose value a step changes.
std::string ControlKey(const wxWindow& control, int row, int column) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(&control)) + "/" + std::to_string(row) + "," +
         std::to_string(column);
}

// The grid a window is part of (its cell area or a cell's editor), if any.
wxGrid* GridOf(wxWindow* window) {
  for (; window && !window->IsTopLevel(); window = window->GetParent())
    if (auto* grid = dynamic_cast<wxGrid*>(window)) return grid;
  return nullptr;
}

// The control a key or click went to, as the steps name it: a grid's cell
// (the one clicked, or the cursor's for a key), else the window itself.
std::string InputTarget(wxWindow& window, const wxMouseEvent* click) {
  wxGrid* grid = GridOf(&window);
  if (!grid) return ControlKey(window, 0, 0);
  if (click && &window == grid->GetGridWindow()) {
    const wxGridCellCoords cell = grid->XYToCell(grid->CalcUnscrolledPosition(click->GetPosition()));
    if (cell.GetRow() >= 0 && cell.GetCol() >= 0) return ControlKey(*grid, cell.GetRow(), cell.GetCol());
  }
  return ControlKey(*grid, grid->GetGridCursorRow(), grid->GetGridCursorCol());
}

// A field as a finding names it: its window and id (a grid's cell too).
std::string FieldPlace(wxWindow& control, int row, int column) {
  wxWindow* top = wxGetTopLevelParent(&control);
  auto* window = dynamic_cast<wxTopLevelWindow*>(top);
  std::string where = top && top == MainWindow() ? std::string(kMainPlace)
                                                 : "window " + Quoted(window ? window->GetTitle() : "");
  where += " #" + std::to_string(control.GetId());
  if (!AddressOctets(control).empty()) where += " (an address typed from its first box)";
  if (row || column || dynamic_cast<wxGrid*>(&control))
    where += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
  return where;
}

bool IsFocusMove(int key) {
  return key == WXK_TAB || key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN ||
         key == WXK_HOME || key == WXK_END || key == WXK_PAGEUP || key == WXK_PAGEDOWN;
}

}  // namespace

void WriteFinding(const std::string& what) { std::fprintf(stderr, "%s%s\n", kFindingMark, what.c_str()); }

Oracles::Oracles(const StepLog& log, wxWindow* main, int closeSeconds)
    : m_log(log), m_main(main), m_closeSeconds(closeSeconds) {
  m_dialogs = std::make_unique<ShownDialogs>([this](wxDialog& dialog) { OnDialogShown(dialog); });
  wxEvtHandler::AddFilter(this);
}

Oracles::~Oracles() { wxEvtHandler::RemoveFilter(this); }

int Oracles::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  // Whatever asked it (a close, Exit, the loss of the window): the program may end now.
  if (type == wxEVT_CLOSE_WINDOW && m_main && event.GetEventObject() == m_main.get()) EndAsked();
  // Every key goes to the window in front first (its char hook), before
  // anything of the program sees it.
  // Apply or OK pressed, however (a click, Return on the default button):
  // what the window's fields show goes to the device now.
  if (type == wxEVT_BUTTON && (event.GetId() == wxID_APPLY || event.GetId() == wxID_OK))
    if (auto* button = dynamic_cast<wxWindow*>(event.GetEventObject()))
      if (wxWindow* top = wxGetTopLevelParent(button); top && !IsAnyMessageBox(top)) m_landed.Applying(*top, ModalLoops());
  if (type == wxEVT_CHAR_HOOK) UserInput(event, nullptr);
  else if (type == wxEVT_KILL_FOCUS) FieldLeft(event);
  else if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) UserInput(event, static_cast<wxMouseEvent*>(&event));
  return Event_Skip;
}

void Oracles::UserInput(wxEvent& event, const wxMouseEvent* click) {
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (!window || IsAnyMessageBox(wxGetTopLevelParent(window))) return;  // an answer to a box
  if (!click) {
    const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
    // Return and Escape ask the window something (its default button, a
    // commit, a cancel); Tab and the arrows in a text or a grid move on.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return m_boxLoop.Step(StepKind::Request);
    if (IsFocusMove(key) && (key == WXK_TAB || dynamic_cast<wxTextCtrl*>(window) || GridOf(window)))
      return m_boxLoop.Step(StepKind::Neutral);  // moved on: no change, and no longer typing
    // Told before the key is taken: the field's text as it was.
    if (dynamic_cast<wxTextCtrl*>(window) && !GridOf(window)) m_landed.Typed(*window, FieldPlace(*window, 0, 0));
    return m_boxLoop.Typed(InputTarget(*window, nullptr));
  }
  if (dynamic_cast<wxAnyButton*>(window) && !dynamic_cast<wxToggleButton*>(window))
    return m_boxLoop.Step(StepKind::Request);  // a button pressed
  if (GridOf(window)) return m_boxLoop.ClickedCell(InputTarget(*window, click));
  m_boxLoop.Step(StepKind::Change, InputTarget(*window, click));
}

void Oracles::FieldLeft(wxEvent& event) {
  // A text field of its own (a cell's editor is the grid's): its check runs
  // as it is left.
  auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  if (field && !GridOf(field)) {
    const std::string key = ControlKey(*field, 0, 0);
    m_boxLoop.Left(key);
    // The field's check was queued as it lost the focus (or ran then): the
    // first turn comes after the checks of the fields left before it, the
    // second after its own, inside its box's loop if it showed one.
    if (wxTheApp)
      wxTheApp->CallAfter([this, key] {
        m_boxLoop.CheckedBefore(key);
        wxTheApp->CallAfter([this, key] { m_boxLoop.Checked(key); });
      });
    std::erase_if(m_leftFields, [field](const wxWeakRef<wxTextCtrl>& f) { return !f || f.get() == field; });
    m_leftFields.emplace_back(field);
  }
}


void Oracles::FileChosen(const std::string& path, bool save) { m_saved.Chosen(path, save, ModalLoops()); }

void Oracles::EndAsked() { std::fprintf(stderr, "%s%d\n", kEndAskedMark, m_log.Next() - 1); }

void Oracles::OnDialogShown(wxDialog& dialog) {
  m_boxThisStep = true;
  m_boxSinceKeys = true;
  m_input.Told();
  m_landed.Told();
  if (!IsAnyMessageBox(&dialog)) return;
  m_gridRefusal.BoxShown();
  ++m_boxesShown;
  if (const std::string loop = m_boxLoop.Shown(BoxIdentity(dialog)); !loop.empty()) WriteFinding(loop);
  const std::vector<wxWeakRef<wxTextCtrl>> left = std::exchange(m_leftFields, {});
  m_refusedField = nullptr;
  for (const wxWeakRef<wxTextCtrl>& field : left)
    if (field && ControlKey(*field, 0, 0) == m_boxLoop.RefusedField()) m_refusedField = field.get();
}

bool Oracles::BeforeStep() {
  // A refusal's box that a field queued behind the typed keys (to show once
  // the toolkit is done with the change) comes before the typing is judged;
  // a few turns at most, so that a queue never empty holds no walk.
  if (m_input.Pending() && wxTheApp && wxTheApp->HasPendingEvents() && m_queuedWaits < 20) {
    ++m_queuedWaits;
    return false;
  }
  m_queuedWaits = 0;
  if (const std::string lost = m_input.Check(); !lost.empty()) WriteFinding(lost);
  if (const std::string lost = m_gridRefusal.Check(MessageBoxUp()); !lost.empty()) WriteFinding(lost);
  if (const std::string lost = m_landed.Check(ModalLoops()); !lost.empty()) WriteFinding(lost);
  if (const std::string lost = m_saved.Check(ModalLoops()); !lost.empty()) WriteFinding(lost);
  m_boxThisStep = false;
  return !m_gridRefusal.Settling();
}

void Oracles::Step(Action action, wxWindow* front) {
  if (action == Action::SimulatorStop || action == Action::SimulatorStart) {
    m_boxLoop.DevicesStopped(action == Action::SimulatorStop);
    m_landed.DevicesStopped(action == Action::SimulatorStop);
  }
  const StepKind kind = KindOf(action, IsAnyMessageBox(front));
  if (kind != StepKind::Change) m_boxLoop.Step(kind);
}

void Oracles::Changing(wxWindow& control, int row, int column) {
  // A text put into a field or cell is typing there, as keys are.
  m_boxSinceKeys = false;  // typed by events, not keys
  const std::string key = ControlKey(control, row, column);
  if (dynamic_cast<wxTextCtrl*>(&control)) m_landed.Typed(control, FieldPlace(control, row, column));
  if (dynamic_cast<wxTextCtrl*>(&control) || dynamic_cast<wxGrid*>(&control)) m_boxLoop.Typed(key);
  else m_boxLoop.Step(StepKind::Change, key);
}

void Oracles::Committing(wxWindow& control, int row, int column, std::string before, std::string entered,
                         bool ownEditor) {
  wxWindow* top = wxGetTopLevelParent(&control);
  // The toolkit's print preview: its page field shows the page it went to,
  // a page the document lacks as the one shown before.
  if (dynamic_cast<wxPreviewFrame*>(top)) return;
  std::string where = FieldPlace(control, row, column);
  if (auto* grid = dynamic_cast<wxGrid*>(&control)) {
    if (ownEditor) m_gridRefusal.Committed(*grid, row, column, entered, where);
    else m_gridRefusal.Forget();
  }
  m_input.Typed(control, row, column, std::move(before), std::move(entered), std::move(where));
  if (m_boxThisStep || m_boxSinceKeys) {
    m_input.Told();
    m_landed.Told();
  }
  m_boxSinceKeys = false;
}

void Oracles::Finishing() {
  const auto now = std::chrono::steady_clock::now();
  if (!m_finishing) {
    m_finishing = true;
    m_finishStarted = now;
  } else if (now - m_finishStarted > std::chrono::seconds(m_closeSeconds)) {
    // Boxes answered and the main window closed again and again, and the
    // program still up: it can no longer be closed.
    WriteFinding("the program could not be closed: still up " + std::to_string(m_closeSeconds) +
                 " s after the walk's last step; " + StillUp());
    std::_Exit(96);
  }
}

}  // namespace qrv::explore
