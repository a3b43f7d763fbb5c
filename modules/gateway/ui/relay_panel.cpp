/*
 * Shows the relay grid and runs its clipboard commands. Keys and the right-click menu both end in
 * Cut, Copy or Paste, which leave the cell work to the page's grid model and move only text to and
 * from the clipboard. SelectedCells gives Cut and Copy their rectangle. Both ways in first check
 * that the grid is editable, so a locked grid offers no copying either.
 */
#include "modules/gateway/ui/relay_panel.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/ui/clipboard_text.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/item_keys.h"
#include "common/ui/popup_menu.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw::ui {

CRelayPanel::CRelayPanel(wxWindow* parent, CRelayDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_relay(page) {}

void CRelayPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Serial Slave Mode");
  m_grid = new fw::ui::GridAdapter(group->GetStaticBox(), CRelayDlg::IDC_GRID, m_relay.Grid(),
                                   [this](int id, const std::string& text) {
                                     MessageBox(id, text, fw::BoxStyle::Ok);
                                   });
  // The true also resizes the rows that already exist.
  m_grid->SetDefaultRowSize(MyCug3_1::kRowHeight, true);
  m_grid->DisableDragColSize();
  m_grid->DisableDragRowSize();
  m_grid->SetMinSize(wxSize(320, 320));
  group->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  top->Add(group, 1, wxEXPAND | wxALL, 8);
  SetSizer(top);
  // Bound after the adapter's own key handler, so this one runs first.
  m_grid->Bind(wxEVT_KEY_DOWN, &CRelayPanel::OnGridKey, this);
  m_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent& event) {
    // The cell cursor moves to the clicked cell first, so with nothing selected the menu acts on
    // that cell. The model takes the column before the row.
    m_relay.Grid().GotoCell(event.GetCol(), event.GetRow());
    OnContextMenu();
  });
  // The keys open it at the cursor's cell.
  qrv::BindItemKeys(*m_grid, {[this] { return OnContextMenu(ScreenToClient(qrv::GridCursorMenuPoint(*m_grid))); }, {}});
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    // Hiding the page drops an unfinished cell edit.
    if (!event.IsShown()) m_relay.Grid().CancelEdit();
    event.Skip();
  });
}

void CRelayPanel::ValuesToControls() {
  if (m_grid) m_grid->Redraw();
}

void CRelayPanel::SelectedCells(int& left, int& top, int& right, int& bottom) const {
  // With no selected block the rectangle is the cursor's single cell: row 3, column 1 gives top =
  // bottom = 3 and left = right = 1.
  top = bottom = m_relay.Grid().CurrentRow();
  left = right = m_relay.Grid().CurrentColumn();
  for (const wxGridBlockCoords& block : m_grid->GetSelectedBlocks()) {
    top = block.GetTopRow();
    left = block.GetLeftCol();
    bottom = block.GetBottomRow();
    right = block.GetRightCol();
    break;  // the first rectangle
  }
}

void CRelayPanel::OnGridKey(wxKeyEvent& event) {
  MyCug3_1& grid = m_relay.Grid();
  if (!grid.IsEditable()) return;  // a locked grid ignores every key
  const int code = event.GetKeyCode();
  grid.KeyPressed();
  // Key-down events report letters as capitals, so 'X' matches whether or not Shift is held.
  if (code == WXK_DELETE || (event.ControlDown() && code == 'X')) {
    Cut();
    // Returning without Skip keeps a handled key from the adapter's own handler, which gets all
    // the other keys through the Skip at the end.
    return;
  }
  if (event.ControlDown() && code == 'C') return Copy();
  if (event.ControlDown() && code == 'V') return Paste();
  event.Skip();
}

bool CRelayPanel::OnContextMenu(const wxPoint& at) {
  if (!m_relay.Grid().IsEditable()) return false;
  wxMenu menu;
  menu.Append(kCmdCut, "Cut");
  menu.Append(kCmdCopy, "Copy");
  menu.Append(kCmdPaste, "Paste");
  switch (qrv::ContextMenuChoice(*this, menu, at)) {
    case kCmdCut: Cut(); break;
    case kCmdCopy: Copy(); break;
    case kCmdPaste: Paste(); break;
    // Closing the menu without a choice still counts as handled, but ClipboardUsed is not called.
    default: return true;
  }
  m_relay.Grid().ClipboardUsed();
  return true;
}

void CRelayPanel::Cut() {
  int left, top, right, bottom;
  SelectedCells(left, top, right, bottom);
  const std::string text = m_relay.Grid().CutCells(left, top, right, bottom);
  if (!wxTheClipboard->Open()) return;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  wxTheClipboard->Close();
}

void CRelayPanel::Copy() {
  int left, top, right, bottom;
  SelectedCells(left, top, right, bottom);
  // Open fails while the clipboard cannot be had, and the copy is then dropped without a message.
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(
      wxString::FromUTF8(m_relay.Grid().CopyText(left, top, right, bottom))));
  wxTheClipboard->Close();
}

void CRelayPanel::Paste() {
  // Without text on the clipboard the grid stays as it is.
  if (const auto text = qrv::ClipboardText()) m_relay.Grid().PasteText(text->utf8_string());
}

}  // namespace gw::ui
