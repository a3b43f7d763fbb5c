#include "common/ui/grid_adapter.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "common/ui/grid_colours.h"
#include "common/ui/grid_editor_mask.h"
#include "common/ui/grid_escape.h"
#include "common/ui/grid_heading_layout.h"
#include "common/ui/grid_heading_renderers.h"
#include "common/ui/clipboard_text.h"
#include "common/ui/grid_hidden_editors.h"
#include "common/ui/popup_menu.h"
#include "common/ui/typed_key_refusal.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv::grid {

namespace {


// Bitmaps of the cells as symbols: ticked and cleared boxes, arrows.
wxString PictureText(const GridCell& cell) {
  // A check box shows its state; modules number their bitmaps differently.
  if (cell.kind == CellKind::Check) {
    return wxString::FromUTF8(cell.checked ? "\u2611" : "\u2610");
  }
  switch (cell.picture) {
    case 702: case 704: return wxString::FromUTF8("\u2611");
    case 703: case 705: return wxString::FromUTF8("\u2610");
    case 706: case 708: return wxString::FromUTF8("\u2192");
    case 707: case 709: return wxString::FromUTF8("\u2190");
    default: return wxString();
  }
}

}  // namespace

GridAdapter::GridAdapter(wxWindow* parent, int id, GridModel& model, MessageFn message)
    : wxGrid(parent, id), m_model(model), m_message(std::move(message)) {
  model.SetSite(this);
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &GridAdapter::OnLeftClick, this);
  Bind(wxEVT_GRID_CELL_CHANGING, &GridAdapter::OnChanging, this);
  Bind(wxEVT_GRID_SELECT_CELL, &GridAdapter::OnSelectCell, this);
  Bind(wxEVT_GRID_EDITOR_HIDDEN, &GridAdapter::OnEditorHidden, this);
  Bind(wxEVT_IDLE, &GridAdapter::OnIdle, this);
  LetGoOfHiddenEditors(*this);
  KeepEditorsToMasks(*this, [this] {
    return m_model.Editing() ? m_model.Cell(m_model.EditColumn(), m_model.EditRow()).mask : std::string();
  });
  // The kit offers no menu of its own.
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [](wxGridEvent&) {});
  Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [](wxGridEvent&) {});
  GetGridWindow()->Bind(wxEVT_KEY_DOWN, &GridAdapter::OnKey, this);
  GetGridWindow()->Bind(wxEVT_CHAR, &GridAdapter::OnChar, this);
  // Before the dialog around the grid sees the key (a sheet's Cancel).
  Bind(wxEVT_CHAR_HOOK, &GridAdapter::OnCharHook, this);
}

void GridAdapter::Build() {
  CreateGrid(m_model.Rows(), m_model.Columns(), wxGridSelectCells);
  // Joined headings, side colours and the raised look; the table owns it.
  auto* headings = new GridHeadingRenderers(m_model);
  headings->Resize();
  GetTable()->SetAttrProvider(headings);
  DisableDragColSize();
  DisableDragRowSize();
  DisableDragGridSize();
  SetRowLabelSize(m_model.sideWidth);
  // One font for every grid, the desktop's; headings in its normal weight
  // (the bold default cuts more of them).
  SetDefaultCellFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  SetLabelFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  // A cell too narrow for its text shows its start and an ellipsis (and
  // the whole text as a tooltip), never a middle cut at both ends.
  SetDefaultCellFitMode(wxGridFitMode::Ellipsize(wxELLIPSIZE_END));
  wxClientDC cells(this);
  cells.SetFont(GetDefaultCellFont());
  int widened = 0;
  for (int c = 0; c < m_model.Columns(); ++c) {
    const int width = std::max(m_model.ColumnWidth(c), FitWidth(cells, m_model.WidestTexts(c)));
    widened += width - m_model.ColumnWidth(c);
    SetColSize(c, width);
    // The label values name the headings for readers of the grid; the
    // renderers draw a joined heading over all its columns.
    SetColLabelValue(c, m_model.HeadingJoined(c)
                            ? wxString()
                            : wxString::FromUTF8(m_model.Heading(c).text));
  }
  // The widths stay as documented; a heading that needs more lines than the
  // documented height holds gets a taller heading row instead of a cut.
  wxClientDC dc(this);
  dc.SetFont(GetLabelFont());
  SetColLabelSize(HeadingRowHeight(dc, m_model, [this](int c) { return GetColSize(c); }));
  // A page that sized the grid from the documented widths gets the wider one.
  // A page still being made takes it at its first layout; laying it out now,
  // before it has its size, would squeeze its other controls to nothing.
  if (widened > 0 && GetMinSize().x > 0) {
    SetMinSize(wxSize(GetMinSize().x + widened, GetMinSize().y));
    if (GetParent() && GetParent()->IsShownOnScreen()) GetParent()->Layout();
  }
  GetGridWindow()->Bind(wxEVT_MOTION, &GridAdapter::OnMouseMove, this);
  m_built = true;
}

int GridAdapter::FitWidth(wxDC& dc, const std::vector<std::string>& texts) {
  int width = 0;
  for (const std::string& text : texts)
    width = std::max(width, dc.GetTextExtent(wxString::FromUTF8(text)).x + kCellMargin);
  return width;
}

bool GridAdapter::TextFits(int row, int column) const {
  wxClientDC dc(const_cast<GridAdapter*>(this));
  dc.SetFont(GetCellFont(row, column));
  return dc.GetTextExtent(GetCellValue(row, column)).x + kCellMargin <= GetColSize(column);
}

// The whole text of a cell that shows only its start.
void GridAdapter::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  const wxPoint at = CalcUnscrolledPosition(event.GetPosition());
  const int row = YToRow(at.y), column = XToCol(at.x);
  wxString tip;
  if (row != wxNOT_FOUND && column != wxNOT_FOUND && !TextFits(row, column))
    tip = GetCellValue(row, column);
  if (tip != m_tip) {
    m_tip = tip;
    GetGridWindow()->SetToolTip(tip);
  }
}

// A window closed while the grid's own work waited (a box's loop, a queued
// call) is deleted at the next idle time: nothing reopens on it.
bool GridAdapter::Gone() const {
  return WindowOnItsWayOut(*this);
}

void GridAdapter::ShowCell(int column, int row) {
  const GridCell& cell = m_model.Cell(column, row);
  const bool symbol = cell.kind == CellKind::Check || cell.kind == CellKind::Picture;
  SetCellValue(row, column, symbol ? PictureText(cell)
                                   : wxString::FromUTF8(m_model.ShownText(column, row)));
  SetCellTextColour(row, column, ToWxColour(cell.textColour));
  SetCellBackgroundColour(row, column, cell.backColour ? ToWxColour(*cell.backColour) : *wxWHITE);
  SetCellAlignment(row, column, cell.centred ? wxALIGN_CENTRE : wxALIGN_LEFT, wxALIGN_CENTRE);
  const bool editing = m_model.Editing() && m_model.EditColumn() == column &&
                       m_model.EditRow() == row;
  SetReadOnly(row, column, !editing);
}

void GridAdapter::Redraw() {
  if (!m_built) Build();
  if (IsCellEditControlShown()) return;  // the editor shows the text in work
  BeginBatch();
  for (int r = 0; r < m_model.Rows(); ++r) {
    SetRowLabelValue(r, wxString::FromUTF8(m_model.SideText(r)));
    for (int c = 0; c < m_model.Columns(); ++c) ShowCell(c, r);
  }
  // While the model follows wx's cursor, wx moves it itself afterwards.
  if (!m_following) MoveCursor(m_model.CurrentRow(), m_model.CurrentColumn());
  EndBatch();
  ForceRefresh();
}

void GridAdapter::MoveCursor(int row, int column) {
  if (GetGridCursorRow() == row && GetGridCursorCol() == column) return;
  // The cursor's own selection event must not send the model back here.
  const bool was = m_moving;
  m_moving = true;
  SetGridCursor(row, column);
  m_moving = was;
}

// wx moved its cursor (arrow keys, Page keys, Home/End, Enter after an
// edit): the model's current cell, and what it draws from it, follows.
void GridAdapter::OnSelectCell(wxGridEvent& event) {
  event.Skip();
  if (m_moving || m_following) return;
  const int column = event.GetCol(), row = event.GetRow();
  if (!m_model.Valid(column, row)) return;
  if (m_reopenPending || m_committing) {
    event.Veto();  // a refused edit stays on its own cell (Return's move down, a click)
    return;
  }
  if (m_model.Editing() || IsCellEditControlShown()) {
    // The edit ends on this move; follow once it has settled.
    if (!m_followPending) {
      m_followPending = true;
      CallAfter(&GridAdapter::FollowCursor);
    }
    return;
  }
  if (column == m_model.CurrentColumn() && row == m_model.CurrentRow()) return;
  m_following = true;
  m_model.GotoCell(column, row);
  m_following = false;
}

void GridAdapter::FollowCursor() {
  m_followPending = false;
  if (Gone()) return;
  if (m_model.Editing() || IsCellEditControlShown()) return;  // a refused commit
  const int column = GetGridCursorCol(), row = GetGridCursorRow();
  if (!m_model.Valid(column, row)) return;
  if (column == m_model.CurrentColumn() && row == m_model.CurrentRow()) return;
  m_model.GotoCell(column, row);  // wx's cursor is there already: no move back
}

void GridAdapter::OpenEditor(const std::string& text) {
  m_refused = false;
  // The editor begins on the cell's own text, which wx compares the edit
  // with when it closes; a character that started the edit then replaces
  // it. Begun on the character itself, an edit of that one character
  // ended with Return looked unchanged to wx and was dropped.
  ShowEditor(m_model.TextBeforeEdit());
  if (text == m_model.TextBeforeEdit() || !IsCellEditControlShown()) return;
  // A first character the cell's mask refuses starts the edit but never shows.
  if (!FitsInputMask(m_model.Cell(m_model.EditColumn(), m_model.EditRow()).mask, text)) return;
  wxGridCellEditor* editor = GetCellEditor(GetGridCursorRow(), GetGridCursorCol());
  if (auto* field = dynamic_cast<wxTextEntry*>(editor->GetControl())) {
    field->ChangeValue(qrv::ShowDeviceText(text));
    // wx's editor starts with its text selected: the next key would
    // replace a typed first character.
    field->SetInsertionPointEnd();
  }
  editor->DecRef();
}

// The editor on the model's edit cell, wherever wx's cursor is by now.
void GridAdapter::ShowEditor(const std::string& text) {
  const int row = m_model.EditRow(), column = m_model.EditColumn();
  if (!m_model.Valid(column, row)) return;
  SetReadOnly(row, column, false);
  SetCellValue(row, column, qrv::ShowDeviceText(text));
  MoveCursor(row, column);
  // wx asserts on a cell it will not edit (the cursor held elsewhere, a grid
  // made read-only): then no edit is left open either.
  if (GetGridCursorRow() == row && GetGridCursorCol() == column && CanEnableCellControl()) {
    EnableCellEditControl();
  } else {
    m_model.CancelEdit();
  }
}

// The model refused the text (its message is shown by now); the edit goes
// on, with the text from before, once wx has closed the editor.
void GridAdapter::SetEditorText(const std::string&) {
  m_refused = true;
  if (m_reopenPending) return;
  m_reopenPending = true;
  CallAfter(&GridAdapter::ReopenEditor);
}

void GridAdapter::ReopenEditor() {
  m_reopenPending = false;
  if (Gone() || !m_model.Editing() || IsCellEditControlEnabled()) return;
  m_keyed = false;
  m_focusGivenBack = false;
  ShowEditor(m_model.TextBeforeEdit());
}

void GridAdapter::CloseEditor() {
  if (IsCellEditControlEnabled()) DisableCellEditControl();
}

// wx hides the editor first and then asks about its text; the model's
// message box may run its own event loop in between.
void GridAdapter::OnChanging(wxGridEvent& event) {
  if (!m_model.Editing()) return;
  m_committing = true;
  const bool taken = m_model.FinishTypedEdit(qrv::TypedText(event.GetString()));
  m_committing = false;
  if (!taken) event.Veto();
}

void GridAdapter::OnEditorHidden(wxGridEvent& event) {
  event.Skip();
  CallAfter([this] {
    // A commit under way, or a refused one about to reopen, decides itself.
    if (Gone() || m_committing || m_reopenPending) return;
    if (!m_model.Editing() || IsCellEditControlShown()) return;
    // A refused edit's window, active again once the box has gone, gives
    // the focus back to the grid after the editor has opened again: no key
    // of the user's closed it, and the edit goes on. Once only: a window
    // that takes the focus from every editor as it opens would have it open
    // and close for ever, the program's events never served. The next such
    // close ends the edit, which still held the text from before.
    if (m_refused && !m_keyed && !m_focusGivenBack && HoldsFocus()) {
      m_focusGivenBack = true;
      m_reshowWhenIdle = true;
      return;
    }
    m_model.CancelEdit();  // closed unchanged
  });
}

// wx closes an editor that loses the focus from its queue, later on. An
// editor closed while it held the focus (the focus had left it and come
// back before that close) loses it as it closes and so queues another
// close, which would shut an editor opened again before the queue has gone
// past it: the refused edit's editor opens again only once the queue is
// empty.
void GridAdapter::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_reshowWhenIdle) return;
  m_reshowWhenIdle = false;
  if (Gone() || !m_model.Editing() || IsCellEditControlEnabled()) return;
  if (!m_keyed && HoldsFocus()) {
    ShowEditor(m_model.TextBeforeEdit());
  } else {
    m_model.CancelEdit();  // the user went on elsewhere meanwhile
  }
}

bool GridAdapter::HoldsFocus() const {
  for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

void GridAdapter::ScrollWindow(int dx, int dy, const wxRect* rect) {
  ScrollPastHiddenEditors(*this, [&] { wxGrid::ScrollWindow(dx, dy, rect); });
}

wxPen GridAdapter::LinePen(GridLine line) {
  switch (line) {
    case GridLine::Thin: return wxPen(*wxBLACK, 1);
    case GridLine::Medium: return wxPen(*wxBLACK, 2);
    case GridLine::Normal: break;
  }
  return GetDefaultGridLinePen();
}

wxPen GridAdapter::GetColGridLinePen(int col) {
  return m_model.Valid(col, 0) ? LinePen(m_model.ColumnLine(col)) : GetDefaultGridLinePen();
}

wxPen GridAdapter::GetRowGridLinePen(int row) {
  return m_model.Valid(0, row) ? LinePen(m_model.RowLine(row)) : GetDefaultGridLinePen();
}

void GridAdapter::OnLeftClick(wxGridEvent& event) {
  const int column = event.GetCol(), row = event.GetRow();
  if (m_model.Editing()) {
    // The click closed a refused edit's editor: the edit stays on its cell.
    if (m_refused && !IsCellEditControlShown() && !m_reopenPending) {
      m_reopenPending = true;
      CallAfter(&GridAdapter::ReopenEditor);
    }
    return;
  }
  m_model.LeftClick(column, row, true);
  m_model.LeftClick(column, row, false);
  if (m_model.Cell(column, row).kind == CellKind::DropList) ChooseFromList(column, row);
}

void GridAdapter::ChooseFromList(int column, int row) {
  const auto options = m_model.Cell(column, row).options;
  wxMenu menu;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // A blank choice needs a label of its own: the menu takes no empty one.
    menu.Append(static_cast<int>(i) + 1, options[i].empty() ? wxString(" ")
                                                            : wxString::FromUTF8(options[i]));
  }
  m_model.DropListOpened(column, row);
  const int chosen = ContextMenuChoice(*this, menu);
  if (chosen > 0) m_model.DropListSelected(column, row, options[chosen - 1]);
}

bool GridAdapter::ChooseItem(int column, int row, const std::string& item) {
  if (!m_model.Valid(column, row) || m_model.Editing()) return false;
  m_model.LeftClick(column, row, true);
  m_model.LeftClick(column, row, false);
  const GridCell& cell = m_model.Cell(column, row);
  if (cell.kind != CellKind::DropList ||
      std::find(cell.options.begin(), cell.options.end(), item) == cell.options.end())
    return false;
  m_model.DropListOpened(column, row);
  m_model.DropListSelected(column, row, item);
  return true;
}

void GridAdapter::OnKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (event.ControlDown() && (code == 'C' || code == 'V')) {
    code == 'C' ? CopyToClipboard() : PasteFromClipboard();
    return;
  }
  const int key = code == WXK_TAB ? kKeyTab
            : (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) ? kKeyEnter
            : code == WXK_SPACE ? kKeySpace
            : (code == WXK_DELETE || code == WXK_NUMPAD_DELETE) ? kKeyDelete
            : 0;
  if (key && m_model.KeyDown(key)) return;
  event.Skip();
}

// Escape in an open cell editor ends that edit and puts the cell's text
// back; only an Escape with no editor open reaches the dialog (Cancel).
void GridAdapter::OnCharHook(wxKeyEvent& event) {
  m_keyed = true;
  // Every key that may change the open editor's text, before the cell's
  // mask takes or refuses it: a page hears of a refused one too.
  if (m_model.Editing() && IsCellEditControlShown() && KeyEditsText(event)) m_model.EditorKey();
  if (!ResetEditorOnEscape(*this, event)) {
    event.Skip();
    return;
  }
  if (m_model.Editing()) {
    m_model.CancelEdit();  // the model's own text goes back into the cell
  } else {
    DisableCellEditControl();
  }
}

void GridAdapter::OnChar(wxKeyEvent& event) {
  const int c = event.GetUnicodeKey();
  if (c >= ' ' && c < 127) {
    m_model.CharTyped(c);
    return;
  }
  event.Skip();
}

void GridAdapter::CopyToClipboard() {
  int top = m_model.CurrentRow(), left = m_model.CurrentColumn(), bottom = top, right = left;
  const wxGridBlocks blocks = GetSelectedBlocks();
  for (const wxGridBlockCoords& block : blocks) {
    top = block.GetTopRow();
    left = block.GetLeftCol();
    bottom = block.GetBottomRow();
    right = block.GetRightCol();
    break;  // the first rectangle
  }
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(
      wxString::FromUTF8(m_model.CopyShownText(left, top, right, bottom))));
  wxTheClipboard->Close();
}

void GridAdapter::PasteFromClipboard() {
  if (const auto text = ClipboardText()) m_model.PasteTypedText(qrv::TypedText(*text));
}

}  // namespace qrv::grid
