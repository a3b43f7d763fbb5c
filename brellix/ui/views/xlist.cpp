/*
 * Shows a ListModel in a virtual report list and carries the user's actions back to it. The
 * model's onChanged leads to Sync, which rebuilds columns, row count and selection, while texts,
 * pictures and colours are fetched cell by cell when wx asks for them. In the other direction
 * ReadSelection copies the control's selection into the model, and clicks and cell editors end in
 * ClickCheckbox, ChooseComboItem or EndEdit. m_syncing keeps the two directions from feeding each
 * other. Actions that may refill the list are put off with CallAfter until the event that caused
 * them is done.
 */
#include "brellix/ui/views/xlist.h"

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include "platform/codepage.h"

namespace blxui {
namespace {

using namespace blx::views;

// The check box pictures come first, the rows' icons after them.
constexpr int kImageUnchecked = 0, kImageChecked = 1, kFirstRowIcon = 2;

// Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
wxColour ToWx(Colour c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int ToWxAlign(Align align) {
  switch (align) {
    case Align::Left: return wxLIST_FORMAT_LEFT;
    case Align::Right: return wxLIST_FORMAT_RIGHT;
    default: return wxLIST_FORMAT_CENTRE;
  }
}

wxBitmap CheckPicture(bool checked) {
  wxBitmap bitmap(16, 16, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(64, 64, 64)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(2, 2, 12, 12);
    if (checked) {
      dc.SetPen(wxPen(*wxBLACK, 2));
      dc.DrawLine(4, 8, 7, 11);
      dc.DrawLine(7, 11, 12, 4);
    }
  }
  return bitmap;
}

}  // namespace

XList::XList(wxWindow* parent, int id, ListModel& model, unsigned codePage)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN |
                     (model.SingleSelection() ? wxLC_SINGLE_SEL : 0)),
      m_model(model),
      m_codePage(codePage),
      m_images(16, 16, true, 3) {
  // These two must be added first and in this order, since kImageUnchecked and kImageChecked are
  // their indexes.
  m_images.Add(CheckPicture(false));
  m_images.Add(CheckPicture(true));
  SetImageList(&m_images, wxIMAGE_LIST_SMALL);
  // The model has one such callback and the list keeps a reference to the model, so a model serves
  // one list at a time and must outlive it.
  m_model.onChanged = [this] { Sync(); };
  auto selection = [this](wxListEvent& event) {
    ReadSelection();
    if (onItemChanged) onItemChanged(static_cast<int>(event.GetIndex()), event.GetEventType() == wxEVT_LIST_ITEM_SELECTED);
  };
  Bind(wxEVT_LIST_ITEM_SELECTED, selection);
  Bind(wxEVT_LIST_ITEM_DESELECTED, selection);
  Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
    ReadSelection();
    const int key = event.GetKeyCode() == WXK_DELETE ? 46 : event.GetKeyCode();
    if (onKeyDown) onKeyDown(key);
  });
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    ReadSelection();
    if (onContextMenu) onContextMenu(event.GetPosition());
  });
  // The rows' window is a child of its own: clicks arrive there.
  RowsWindow()->Bind(wxEVT_LEFT_DOWN, &XList::OnLeftDown, this);
  RowsWindow()->Bind(wxEVT_LEFT_DCLICK, &XList::OnLeftDClick, this);
  Sync();
}

// Without this a later change of the model would call into a destroyed window.
XList::~XList() { m_model.onChanged = nullptr; }

// The cell editors are children too and must be passed over. If no other child is found, the list
// itself stands in for the rows' window.
wxWindow* XList::RowsWindow() const {
  // The generic list's children: its column titles and the window of the rows.
  for (wxWindow* child : GetChildren())
    if (child->GetName() != "wxlistctrlcolumntitles" && child != m_choice && child != m_edit) return child;
  return const_cast<XList*>(this);
}

// Removes from the end down to the two check box pictures, so their indexes stay valid and the new
// icons start at kFirstRowIcon.
void XList::SetRowIcons(const std::vector<wxBitmap>& icons) {
  while (m_images.GetImageCount() > kFirstRowIcon) m_images.Remove(m_images.GetImageCount() - 1);
  for (const wxBitmap& icon : icons) m_images.Add(icon);
}

// Cells hold bytes in the list's code page; 65001 is UTF-8. If the conversion gives nothing, each
// byte is shown as one character.
wxString XList::CellText(const std::string& bytes) const {
  if (auto text = platform::ConvertCodePageReplacing(bytes, m_codePage, 65001)) return wxString::FromUTF8(*text);
  return wxString::From8BitData(bytes.data(), bytes.size());
}

// The way back from CellText. If the conversion gives nothing, the UTF-8 bytes themselves are
// returned.
std::string XList::CellBytes(const wxString& text) const {
  const std::string utf8 = text.utf8_string();
  if (auto bytes = platform::ConvertCodePageReplacing(utf8, 65001, m_codePage)) return *bytes;
  return utf8;
}

// Columns are rebuilt when their count, a title or a width differs from the model; otherwise they
// are left standing, which spares the control a full rebuild on each Sync.
void XList::RebuildColumns() {
  bool same = GetColumnCount() == m_model.ColumnCount();
  for (int c = 0; same && c < m_model.ColumnCount(); ++c) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    GetColumn(c, item);
    same = item.GetText().utf8_string() == m_model.Column(c).text && item.GetWidth() == m_model.Column(c).width;
  }
  if (same) return;
  DeleteAllColumns();
  for (int c = 0; c < m_model.ColumnCount(); ++c) {
    const ListColumn& column = m_model.Column(c);
    wxListItem item;
    item.SetText(wxString::FromUTF8(column.text));
    item.SetAlign(static_cast<wxListColumnFormat>(ToWxAlign(column.align)));
    item.SetWidth(column.width);
    if (column.headerColour != kBlack) item.SetTextColour(ToWx(column.headerColour));
    InsertColumn(c, item);
  }
}

// Setting item states raises selection events. With m_syncing set, ReadSelection ignores them;
// otherwise it would clear the model's selection while the loop below is still reading it. The
// flag also stops a nested Sync.
void XList::Sync() {
  if (m_syncing) return;
  m_syncing = true;
  CloseCellEditor();
  RebuildColumns();
  SetItemCount(m_model.GetItemCount());
  for (int r = 0; r < m_model.GetItemCount(); ++r) {
    const bool want = m_model.IsSelected(r);
    // Rows that already match are not touched. A newly selected row also takes the focus, while
    // deselecting leaves the focus flag out of the mask and so unchanged.
    if (want != (GetItemState(r, wxLIST_STATE_SELECTED) != 0))
      SetItemState(r, want ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0,
                   wxLIST_STATE_SELECTED | (want ? wxLIST_STATE_FOCUSED : 0));
  }
  if (m_model.VisibleRow() >= 0 && m_model.VisibleRow() < m_model.GetItemCount()) EnsureVisible(m_model.VisibleRow());
  Refresh();
  m_syncing = false;
}

// Rebuilds the model's selection from nothing, so rows deselected in the control drop out. The
// key, menu and double-click handlers call it first so that their callbacks find the model up to
// date.
void XList::ReadSelection() {
  if (m_syncing) return;
  m_model.ClearSelection();
  for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    m_model.SetSelected(static_cast<int>(i), true);
}

wxString XList::OnGetItemText(long item, long column) const {
  return CellText(m_model.GetItemText(static_cast<int>(item), static_cast<int>(column)));
}

// A check box wins over a row icon, and row icons appear in column 0 alone. Model image 0 becomes
// index 2, behind the check box pictures; -1 means no picture.
int XList::OnGetItemColumnImage(long item, long column) const {
  const int row = static_cast<int>(item);
  const int check = m_model.GetCheckedState(row, static_cast<int>(column));
  if (check >= 0) return check ? kImageChecked : kImageUnchecked;
  const int image = column == 0 ? m_model.GetItemImage(row) : -1;
  return image >= 0 ? kFirstRowIcon + image : -1;
}

// Null leaves the cell in the list's default colours. Otherwise the result points at the shared
// m_attr, which the next coloured cell overwrites, so it must not be kept.
wxItemAttr* XList::OnGetItemColumnAttr(long item, long column) const {
  const ListCell& cell = m_model.Cell(static_cast<int>(item), static_cast<int>(column));
  if (cell.textColour == kBlack && cell.backColour == kWhite) return nullptr;
  m_attr = wxItemAttr(ToWx(cell.textColour), ToWx(cell.backColour), wxNullFont);
  return &m_attr;
}

// Takes a point of the rows' window. The cell rectangles are compared in the list's own
// coordinates, which can differ by the height of the titles, so the point goes through screen
// coordinates. On false, row and column are left untouched.
bool XList::CellAt(const wxPoint& rowsPoint, int& row, int& column) const {
  int flags = 0;
  long item = const_cast<XList*>(this)->HitTest(rowsPoint, flags);
  if (item == wxNOT_FOUND) return false;
  const wxPoint point = ScreenToClient(RowsWindow()->ClientToScreen(rowsPoint));
  wxRect rect;
  for (int c = 0; c < GetColumnCount(); ++c) {
    if (GetSubItemRect(item, c, rect) && rect.Contains(point)) {
      row = static_cast<int>(item);
      column = c;
      return true;
    }
  }
  return false;
}

wxWindow* XList::CellEditor() const {
  if (m_choice) return m_choice;
  return m_edit;
}

void XList::CloseCellEditor() {
  if (m_choice) m_choice->Destroy();
  if (m_edit) m_edit->Destroy();
  m_choice = nullptr;
  m_edit = nullptr;
  m_editRow = m_editColumn = -1;
}

// Gives false for a cell with neither choices nor the editable flag, and when the cell has no
// rectangle. A cell with both gets the choice box. An editor already open is closed first, so at
// most one exists.
bool XList::OpenCellEditor(int row, int column) {
  const ListCell& cell = m_model.Cell(row, column);
  if (cell.choices.empty() && !cell.editable) return false;
  CloseCellEditor();
  wxRect rect;
  if (!GetSubItemRect(row, column, rect)) return false;
  m_editRow = row;
  m_editColumn = column;
  if (!cell.choices.empty()) {
    wxArrayString texts;
    for (const auto& c : cell.choices) texts.Add(CellText(c));
    m_choice = new wxChoice(this, wxID_ANY, rect.GetPosition(), rect.GetSize(), texts);
    m_choice->SetStringSelection(CellText(cell.text));
    m_choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
      // The cell is copied here because CloseCellEditor resets m_editRow and m_editColumn to -1
      // before the model is told. The delay keeps the choice box from being destroyed inside its
      // own event.
      const int r = m_editRow, c = m_editColumn, choice = event.GetSelection();
      CallAfter([this, r, c, choice] {
        CloseCellEditor();
        m_model.ChooseComboItem(r, c, choice);
      });
    });
    m_choice->SetFocus();
  } else {
    m_edit = new wxTextCtrl(this, wxID_ANY, CellText(cell.text), rect.GetPosition(), rect.GetSize(),
                            wxTE_PROCESS_ENTER);
    auto commit = [this] {
      // Both Enter and loss of focus lead here; once the box is closed there is nothing left to
      // read.
      if (!m_edit) return;
      const int r = m_editRow, c = m_editColumn;
      const std::string text = CellBytes(m_edit->GetValue());
      // The model's owner may refill the list: the box goes first.
      CallAfter([this, r, c, text] {
        CloseCellEditor();
        m_model.EndEdit(r, c, text);
      });
    };
    m_edit->Bind(wxEVT_TEXT_ENTER, [commit](wxCommandEvent&) { commit(); });
    m_edit->Bind(wxEVT_KILL_FOCUS, [commit](wxFocusEvent& event) {
      // wx needs focus events passed on, or the native control misses its own focus handling.
      event.Skip();
      commit();
    });
    m_edit->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE) CallAfter([this] { CloseCellEditor(); });
      else event.Skip();
    });
    m_edit->SetFocus();
    m_edit->SelectAll();
  }
  return true;
}

void XList::OnLeftDown(wxMouseEvent& event) {
  // Passed on first so that the list still does its normal selecting; the check box or editor then
  // follows through CallAfter.
  event.Skip();
  int row = -1, column = -1;
  if (!CellAt(event.GetPosition(), row, column)) return;
  const ListCell& cell = m_model.Cell(row, column);
  if (cell.check >= 0) {
    CallAfter([this, row, column] { m_model.ClickCheckbox(row, column); });
  } else if (!cell.choices.empty() || cell.editable) {
    CallAfter([this, row, column] { OpenCellEditor(row, column); });
  }
}

void XList::OnLeftDClick(wxMouseEvent& event) {
  int row = -1, column = -1;
  // A double click outside the cells is still reported, with -1 for both row and column.
  if (!CellAt(event.GetPosition(), row, column)) row = column = -1;
  ReadSelection();
  if (onDoubleClick) onDoubleClick(row, column);
}

}  // namespace blxui
