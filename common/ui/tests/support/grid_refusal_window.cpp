#include "grid_refusal_window.h"

#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "wx_test_app.h"

namespace qrv::test {

GridRefusalWindow::GridRefusalWindow(grid::GridModel& model, wxSize size) {
  EnsureWxApp();
  m_frame = new wxFrame(nullptr, wxID_ANY, "Grid refusal", wxPoint(40, 40), size);
  grid = new grid::GridAdapter(m_frame, wxID_ANY, model, [this](int, const std::string& text) {
    messages.push_back(text);
    // Modal as the pages' boxes are; the user ends it with Return.
    wxMessageDialog box(m_frame, wxString::FromUTF8(text), "Message", wxOK);
    box.CallAfter([] {
      Pump(100);
      wxUIActionSimulator().Char(WXK_RETURN);
    });
    box.ShowModal();
    if (afterMessage) afterMessage();
  });
  grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
    ++editorsShown;
    event.Skip();
  });
  model.GotoCell(0, 0);
  m_frame->Show();
  m_frame->Raise();
  Pump(200);
}

GridRefusalWindow::~GridRefusalWindow() {
  if (m_frame) m_frame->Destroy();
  Pump(50);
}

void GridRefusalWindow::Close() {
  m_frame->Destroy();
  m_frame = nullptr;
}

void GridRefusalWindow::Click(int column, int row) {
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
  wxUIActionSimulator sim;
  sim.Text(text.c_str());
  Pump(100);
  sim.Char(WXK_RETURN);
  Pump(400);
}

wxTextCtrl* GridRefusalWindow::Editor() const {
  if (!grid->IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
  editor->DecRef();
  return text;
}

void GridRefusalWindow::EditByClick(int column, int row, const std::string& text) {
  Click(column, row);
  if (wxTextCtrl* editor = Editor()) editor->SelectAll();
  TypeAndReturn(text);
}

}  // namespace qrv::test
