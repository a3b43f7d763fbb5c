#include "common/ui/automation/explore_oracles.h"

#include <wx/app.h>
#include <wx/prntbase.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/core/explore/findings.h"
#include "common/ui/automation/explore_main_window.h"

namespace qrv::explore {
namespace {

// A key for a control (and a grid's cell) whose value a step changes.
std::string ControlKey(const wxWindow& control, int row, int column) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(&control)) + "/" + std::to_string(row) + "," +
         std::to_string(column);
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
  // Whatever asked it (a close, Exit, the loss of the window): the program may end now.
  if (event.GetEventType() == wxEVT_CLOSE_WINDOW && m_main && event.GetEventObject() == m_main.get()) EndAsked();
  return Event_Skip;
}

void Oracles::EndAsked() { std::fprintf(stderr, "%s%d\n", kEndAskedMark, m_log.Next() - 1); }

void Oracles::OnDialogShown(wxDialog& dialog) {
  m_input.Told();
  if (!IsAnyMessageBox(&dialog)) return;
  if (const std::string loop = m_boxLoop.Shown(BoxIdentity(dialog)); !loop.empty()) WriteFinding(loop);
}

void Oracles::BeforeStep() {
  if (const std::string lost = m_input.Check(); !lost.empty()) WriteFinding(lost);
}

void Oracles::Step(Action action, wxWindow* front) {
  const StepKind kind = KindOf(action, IsAnyMessageBox(front));
  if (kind != StepKind::Change) m_boxLoop.Step(kind);
}

void Oracles::Changing(wxWindow& control, int row, int column) {
  m_boxLoop.Step(StepKind::Change, ControlKey(control, row, column));
}

void Oracles::Committing(wxWindow& control, int row, int column, std::string before, std::string entered) {
  wxWindow* top = wxGetTopLevelParent(&control);
  // The toolkit's print preview: its page field shows the page it went to,
  // a page the document lacks as the one shown before.
  if (dynamic_cast<wxPreviewFrame*>(top)) return;
  auto* window = dynamic_cast<wxTopLevelWindow*>(top);
  std::string where = top && top == MainWindow() ? std::string(kMainPlace)
                                                             : "window " + Quoted(window ? window->GetTitle() : "");
  where += " #" + std::to_string(control.GetId());
  if (row || column || dynamic_cast<wxGrid*>(&control))
    where += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
  m_input.Typed(control, row, column, std::move(before), std::move(entered), std::move(where));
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
                 " s after the walk's last step");
    std::_Exit(96);
  }
}

}  // namespace qrv::explore
