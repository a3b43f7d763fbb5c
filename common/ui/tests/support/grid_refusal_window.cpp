/*
 * Puts a grid over the caller's model into a real window and plays the user with simulated mouse
 * and keyboard input. A message from the grid is recorded, shown as a modal box that ends itself
 * as boxEnd says, and then passed on to afterMessage. Keys go to whatever has the focus, so a cell
 * must be clicked or focused before typing. The model must outlive this object, whose handlers
 * hold its address.
 */
#include "grid_refusal_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "wx_test_app.h"

namespace qrv::test {

GridRefusalWindow::GridRefusalWindow(grid::GridModel& model, wxSize size, Holder holder) : m_model(model) {
  EnsureWxApp();
  if (holder == Holder::Sheet) {
    m_window = new wxDialog(nullptr, wxID_ANY, "Grid in a sheet", wxPoint(40, 40), size,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  } else {
    m_window = new wxFrame(nullptr, wxID_ANY, "Grid refusal", wxPoint(40, 40), size);
  }
  grid = new grid::GridAdapter(m_window, wxID_ANY, model, [this](int, const std::string& text) {
    messages.push_back(text);
    ShowBox(text);
    if (afterMessage) afterMessage();
  });
  grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
    ++editorsShown;
    event.Skip();
  });
  if (holder == Holder::Sheet) {
    // The sheet's buttons below the page; Escape is Cancel's, as in any dialog.
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(m_window, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(m_window, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    top->Add(buttons, 0, wxEXPAND);
    m_window->SetSizer(top);
    m_window->Layout();
    // Button clicks travel up from the buttons to the dialog. Skip lets the dialog's own handling,
    // which hides it, still run after the answer is noted.
    m_window->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      m_answer = event.GetId();
      event.Skip();
    });
  }
  model.GotoCell(0, 0);
  m_window->Show();
  m_window->Raise();
  Pump(200);
}

// Modal as the pages' boxes are, ended by the user as boxEnd says.
void GridRefusalWindow::ShowBox(const std::string& text) {
  if (boxEnd == BoxEnd::Return) {
    wxMessageDialog box(m_window, wxString::FromUTF8(text), "Message", wxOK);
    // Queued before ShowModal because that call blocks; the box's own loop then runs it.
    box.CallAfter([] {
      Pump(100);
      wxUIActionSimulator().Char(WXK_RETURN);
    });
    box.ShowModal();
    return;
  }
  // The modules' own box: a dialog of the program's with an OK button.
  wxGenericMessageDialog box(m_window, wxString::FromUTF8(text), "Message", wxOK | wxICON_EXCLAMATION);
  // The box can be captured by reference since ShowModal keeps this frame alive, while boxEnd is
  // copied.
  box.CallAfter([&box, how = boxEnd] {
    Pump(100);
    wxUIActionSimulator sim;
    if (how == BoxEnd::OwnBoxClick) {
      wxWindow* ok = box.FindWindow(wxID_OK);
      if (!ok) return;
      sim.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
      Pump(50);
      sim.MouseClick();
    } else {
      sim.Char(how == BoxEnd::OwnBoxEscape ? WXK_ESCAPE : WXK_RETURN);
    }
  });
  box.ShowModal();
}

GridRefusalWindow::~GridRefusalWindow() {
  // Null after Close, so the window is destroyed once. A top-level window is deleted later, from
  // the event loop, hence the pump while the members its handlers use still exist.
  if (m_window) m_window->Destroy();
  Pump(50);
}

// The grid goes with its window, so grid must not be used afterwards.
void GridRefusalWindow::Close() {
  m_window->Destroy();
  m_window = nullptr;
}

bool GridRefusalWindow::Shown() const { return m_window && m_window->IsShown(); }

int GridRefusalWindow::Answer() const { return m_answer; }

void GridRefusalWindow::Click(int column, int row) {
  // Scrolls first, since the position below depends on it: a cell centre at y 510 in a grid
  // scrolled by 300 is clicked at 210. wxGrid takes the row before the column.
  grid->MakeCellVisible(row, column);
  Pump(30);
  const wxRect cell = grid->CellToRect(row, column);
  const wxPoint at = grid->GetGridWindow()->ClientToScreen(
      grid->CalcScrolledPosition(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2)));
  wxUIActionSimulator sim;
  sim.MouseMove(at);
  Pump(50);
  sim.MouseClick();
  Pump(200);
}

void GridRefusalWindow::TypeAndReturn(const std::string& text) {
  Type(text);
  Press(WXK_RETURN);
}

void GridRefusalWindow::Type(const std::string& text) {
  wxUIActionSimulator().Text(text.c_str());
  Pump(100);
}

void GridRefusalWindow::Press(int key) {
  wxUIActionSimulator().Char(key);
  Pump(400);
}

wxTextCtrl* GridRefusalWindow::Editor() const {
  if (!grid->IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
  // GetCellEditor handed out a counted reference; the grid keeps its own.
  editor->DecRef();
  return text;
}

void GridRefusalWindow::EditByClick(int column, int row, const std::string& text) {
  Click(column, row);
  // Selected text is replaced by the typing.
  if (wxTextCtrl* editor = Editor()) editor->SelectAll();
  TypeAndReturn(text);
}

void GridRefusalWindow::FocusCell(int column, int row) {
  m_model.GotoCell(column, row);
  grid->SetFocus();
  Pump(100);
}

}  // namespace qrv::test
