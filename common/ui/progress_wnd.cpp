#include "common/ui/progress_wnd.h"

#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <algorithm>

#include "common/core/controls/progress_position.h"
#include "common/ui/box_owner.h"
#include "common/ui/centre_on_owner.h"
#include "common/ui/held_input_yield.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/work_on_stack.h"
#include "common/ui/write_failure_box.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv {

// The window itself; it forwards to its CProgressWnd while that still owns it.
// With an owner it floats above that owner only: a window kept above all
// others would also cover the message boxes the work shows meanwhile (a
// device that does not answer), which then wait unseen below it.
class CProgressWnd::Frame : public wxFrame {
 public:
  Frame(CProgressWnd* owner, wxWindow* parent, const std::string& title)
      : wxFrame(parent, wxID_ANY, wxString::FromUTF8(title), wxPoint(0, 0), wxSize(390, 130),
                wxCAPTION | wxFRAME_TOOL_WINDOW | (parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP)),
        m_owner(owner) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (m_owner) m_owner->OnCancel(); }, kCancelId);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (m_owner && e.GetKeyCode() == WXK_ESCAPE && m_owner->m_escapeCancels)
        m_owner->OnEscape();
      else
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
      if (!m_owner) {
        e.Skip();
        return;
      }
      // Closed by the user through the window manager (Alt+F4): the work
      // ends as with Cancel. Gone at once, it went on unseen, every window
      // enabled under it.
      CProgressWnd* owner = m_owner;
      if (!owner->m_withoutCancel && !owner->m_cancelled) owner->OnCancel();
      // A modal window's close is posted by the cancel.
      if (m_owner && !(owner->m_cancelled && owner->m_modal)) owner->DestroyWindow(Deletion::Deferred);
    });
  }
  void Detach() { m_owner = nullptr; }
  // The close that a cancel posts: the owner may have ended meanwhile, and
  // then it has already destroyed this window.
  void PostClose() {
    CallAfter([this] {
      if (m_owner) m_owner->DestroyWindow(Deletion::Deferred);
    });
  }

 private:
  CProgressWnd* m_owner;
};

namespace {

// A window on its way out cannot own a progress window: when wx deletes it,
// it takes the windows it owns along, the progress window included. Nor can
// one whose X window another client destroyed.
bool UsableOwner(wxWindow* window) {
  return window && !WindowOnItsWayOut(*window) && !WindowLost(*window);
}

}  // namespace

wxWindow* CProgressWnd::ChooseOwner(wxWindow* parent) {
  if (UsableOwner(parent)) return parent;
  // The window in front, as a box's: with the main window lost to another
  // X client, the dialog the work runs under.
  if (wxWindow* shown = BoxOwner()) return shown;
  // A main window not shown yet (the work of the program's start).
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  return UsableOwner(main) ? main : nullptr;
}

CProgressWnd::CProgressWnd() { CommonConstruct(); }

CProgressWnd::CProgressWnd(wxWindow* parent, const std::string& title, bool smooth) {
  CommonConstruct();
  m_title = title;
  Create(parent, title, smooth);
}

CProgressWnd::~CProgressWnd() { DestroyWindow(); }

void CProgressWnd::CommonConstruct() {
  m_cancelled = false;
  m_modal = false;
  m_persistent = true;
  m_counter = ProgressCounter();
  m_lines = 4;
  m_title = "Progress";
  m_cancelLabel = " Cancel ";
}

bool CProgressWnd::Create(wxWindow* parent, const std::string& title, bool smooth) {
  if (m_frame) return true;
  wxWindow* owner = ChooseOwner(parent);
  m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  auto* frame = new Frame(this, owner, title);
  m_frame = frame;
  m_text = new wxStaticText(frame, kTextId, "", wxPoint(0, 0), wxSize(10, 10),
                            wxST_NO_AUTORESIZE | wxALIGN_LEFT);
  m_bar = new wxGauge(frame, kBarId, 100, wxPoint(0, 0), wxSize(10, 10),
                      wxGA_HORIZONTAL | (smooth ? wxGA_SMOOTH : 0));
  m_cancel = new wxButton(frame, kCancelId, wxString::FromUTF8(m_cancelLabel), wxPoint(0, 0),
                          wxSize(10, 10));
  m_cancel->Hide();
  if (m_withoutCancel) m_cancel->Disable();
  m_cancel->SetFont(m_font);
  m_text->SetFont(m_font);
  SetWindowSize(m_lines, m_withoutCancel ? 390 : 350);
  if (m_persistent)
    RestoreSettings();
  else
    CentreOnOwner(*frame);
  Show();
  return true;
}

bool CProgressWnd::GoModal(const std::string& title, bool smooth) {
  // The title names only a window made here; one made earlier keeps its own.
  if (!m_frame) {
    m_title = title;
    if (!Create(nullptr, title, smooth)) return false;
  }
  if (!m_modal) m_disabler = std::make_unique<wxWindowDisabler>(m_frame);
  m_frame->Enable();
  m_modal = true;
  return true;
}

void CProgressWnd::SetRange(int lower, int upper, int step) {
  if (!m_frame) return;
  m_counter.SetRange(lower, upper, step);
  m_bar->SetRange(std::max(upper - lower, 1));
  m_bar->SetValue(std::clamp(m_counter.Pos() - lower, 0, m_bar->GetRange()));
}

int CProgressWnd::SetPos(int pos) {
  if (!m_frame) return m_counter.Pos();
  Show();
  const auto update = m_counter.SetPos(pos);
  if (update.captionChanged)
    m_frame->SetTitle(wxString::FromUTF8(ProgressCaption(m_title, update.percent)));
  m_bar->SetValue(std::clamp(pos - m_counter.Lower(), 0, m_bar->GetRange()));
  return update.previousPos;
}

int CProgressWnd::SetStep(int step) { return m_counter.SetStep(step); }

void CProgressWnd::SetText(const std::string& text) {
  if (!m_frame) return;
  m_text->SetLabelText(wxString::FromUTF8(ClipProgressText(text)));
}

void CProgressWnd::ShowCancelButton(bool show) {
  if (m_cancel && !m_withoutCancel) m_cancel->Show(show);
}

void CProgressWnd::Clear() {
  SetText("");
  SetPos(0);
  m_cancelled = false;
  m_counter.ResetPos();
  if (m_frame) {
    m_frame->Refresh();
    m_frame->Update();
  }
}

void CProgressWnd::Hide() {
  if (m_frame && m_frame->IsShown()) m_frame->Hide();
}

void CProgressWnd::Show() {
  if (m_frame && !m_frame->IsShown()) {
    m_frame->ShowWithoutActivating();
    m_frame->Refresh();
    m_frame->Update();
  }
}

void CProgressWnd::PeekAndPump(bool cancelOnEscape) {
  if (!wxTheApp) return;
  // The window is gone (another client destroyed it, or a cancel closed
  // it) while the work goes on: the other windows are served as without one.
  if (!m_frame) {
    ServeWindowsHoldingInput();
    return;
  }
  if (m_modal && wxWindow::FindFocus() != m_frame && !m_frame->IsDescendant(wxWindow::FindFocus()))
    m_frame->SetFocus();
  m_escapeCancels = cancelOnEscape;
  const WorkServesWindows serving;
  if (!m_cancelled) wxTheApp->Yield(true);
  m_escapeCancels = false;
}

void CProgressWnd::SetWindowSize(int lines, int width) {
  m_lines = lines;
  if (!m_frame) return;
  wxClientDC dc(m_frame);
  dc.SetFont(m_font);
  wxString sample = "M";
  for (int i = 1; i < lines; ++i) sample += "\nM";
  const int textHeight = dc.GetMultiLineTextExtent(sample).y;
  const wxRect text(10, 10, width, textHeight);

  const int edgeX = std::max(wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_frame), 1);
  const int edgeY = std::max(wxSystemSettings::GetMetric(wxSYS_EDGE_Y, m_frame), 1);
  const wxSize label = dc.GetTextExtent(wxString::FromUTF8(m_cancelLabel) + "  ");
  // The toolkit may need a larger button than the label alone.
  const wxSize best = m_cancel->GetBestSize();
  const wxSize button(std::max(label.x + 4 * edgeX, best.x), std::max(label.y + 3 * edgeY, best.y));
  const wxRect cancel(text.GetRight() + 1 - button.x, text.GetBottom() + 1 + 10, button.x,
                      button.y);
  const int barRight = m_withoutCancel ? text.GetRight() + 1 : cancel.x - 10;
  const wxRect bar(text.x, cancel.y + edgeY, barRight - text.x, cancel.height - 2 * edgeY);

  m_frame->SetClientSize(width + 20, textHeight + button.y + 30);
  m_bar->SetSize(bar);
  m_cancel->SetSize(cancel);
  m_text->SetSize(text);
}

void CProgressWnd::SaveSettings() {
  if (!m_frame) return;
  const wxPoint corner = m_frame->GetScreenPosition();
  // A cancel saves before the close does: the first failure is kept.
  SaveProgressPosition({corner.x, corner.y}, m_positionFailure);
}

void CProgressWnd::RestoreSettings() {
  if (!m_frame) return;
  const wxRect screen = wxDisplay(m_frame).GetGeometry();
  if (const auto corner =
          UsableProgressPosition(LoadProgressPosition(), screen.GetWidth(), screen.GetHeight()))
    m_frame->Move(corner->x, corner->y);
  else
    CentreOnOwner(*m_frame);
}

void CProgressWnd::OnEscape() { OnCancel(); }

void CProgressWnd::OnCancel() {
  if (m_persistent) SaveSettings();
  m_cancelled = true;
  if (m_frame && m_frame->IsShown()) m_frame->Hide();
  // Closing later, from the event loop, re-enables the owner; the caller
  // still sees Cancelled() and may use the object until it goes.
  if (m_modal && m_frame) static_cast<Frame*>(m_frame)->PostClose();
  if (wxTheApp && wxTheApp->GetTopWindow() && m_frame != wxTheApp->GetTopWindow())
    wxTheApp->GetTopWindow()->Raise();
}

void CProgressWnd::DestroyWindow() { DestroyWindow(Deletion::Now); }

void CProgressWnd::DestroyWindow(Deletion deletion) {
  if (!m_frame) return;
  if (m_persistent) SaveSettings();
  if (m_modal) {
    m_modal = false;
    m_disabler.reset();
  }
  auto* frame = static_cast<Frame*>(m_frame);
  m_frame = nullptr;
  m_text = nullptr;
  m_bar = nullptr;
  m_cancel = nullptr;
  frame->Detach();
  // A finished window is gone at once, before the caller starts the next
  // operation (whose progress window must not find it still on the screen
  // or, worse, take it as its owner). Only a window's own event handlers
  // leave the deletion to wx.
  if (deletion == Deletion::Deferred) {
    frame->Destroy();
  } else {
    frame->Hide();
    delete frame;
  }
  // Told once the window is gone and its owner enabled again, so the box
  // belongs to the program's window.
  if (m_positionFailure.Any()) {
    ShowWriteFailureBox(m_positionFailure.Path(), m_positionFailure.Reason());
    m_positionFailure = WriteFailures();
  }
}

std::string CProgressWnd::GetCaption() const {
  return m_frame ? m_frame->GetTitle().utf8_string() : std::string();
}

std::string CProgressWnd::GetText() const {
  return m_text ? m_text->GetLabelText().utf8_string() : std::string();
}

}  // namespace qrv
