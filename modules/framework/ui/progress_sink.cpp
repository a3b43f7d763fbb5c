#include "modules/framework/ui/progress_sink.h"

#include <wx/thread.h>

#include "common/ui/held_input_yield.h"
#include "modules/framework/ui/wx_module_ui.h"

namespace fw::ui {

ProgressWndSink::ProgressWndSink() = default;
ProgressWndSink::~ProgressWndSink() = default;

void ProgressWndSink::Begin(const std::string& title, const std::string& caption, int lower,
                            int upper, int step, const std::string& text) {
  m_wnd = std::make_unique<qrv::CProgressWnd>(ModalParent(), title);
  m_wnd->GoModal(caption);
  m_wnd->SetRange(lower, upper, step);
  m_wnd->SetText(text);
  m_wnd->PeekAndPump(false);
}

void ProgressWndSink::StepIt() {
  if (!m_wnd) return;
  m_wnd->StepIt();
  m_wnd->PeekAndPump(false);
}

void ProgressWndSink::SetPos(int pos) {
  if (!m_wnd) return;
  m_wnd->SetPos(pos);
  m_wnd->PeekAndPump(false);
}

void ProgressWndSink::End() { m_wnd.reset(); }

void ProgressWndSink::AllowCancel() {
  if (!m_wnd) return;
  m_wnd->ShowCancelButton();
  // Painted before the work goes on: a search that first sleeps after its
  // request (KQ-10 asks again each pass) showed its window without Cancel.
  m_wnd->PeekAndPump(false);
}

// Often enough for a window that repaints and answers its Cancel at once;
// without a progress window the windows are served as often. A polling
// thread's transaction has no windows to serve: it waits in one piece.
int ProgressWndSink::PumpIntervalMs() const { return wxThread::IsMain() ? 50 : 0; }

bool ProgressWndSink::Pump() {
  if (!m_wnd) {
    Serve();
    return false;
  }
  m_wnd->PeekAndPump(true);
  return m_wnd->Cancelled();
}

void ProgressWndSink::Serve() {
  if (!wxThread::IsMain()) return;
  if (m_wnd) m_wnd->PeekAndPump(false);
  else qrv::ServeWindowsHoldingInput();
}

}  // namespace fw::ui
