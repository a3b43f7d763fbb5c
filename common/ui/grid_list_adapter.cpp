#include "common/ui/grid_list_adapter.h"

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "common/ui/grid_colours.h"
#include "common/ui/grid_escape.h"
#include "common/ui/grid_hidden_editors.h"
#include "common/ui/item_keys.h"

namespace qrv::grid {
namespace {

// Room a header takes besides its text: the border and the space either
// side of the title, and the check box drawn left of it.
constexpr int kHeaderTextMargin = 14;
constexpr int kHeaderCheckWidth = 20;

wxColour ToWx(Colour c) { return ToWxColour(ToRgb(c)); }

// Drop-downs and typed text open an editor in the cell; the model takes
// the result.
bool EditedInPlace(CellKind kind) { return kind == CellKind::DropList || kind == CellKind::Edit; }

int ToWxAlign(Align align) {
  switch (align) {
    case Align::Left: return wxALIGN_LEFT;
    case Align::Right: return wxALIGN_RIGHT;
    default: return wxALIGN_CENTRE;
  }
}

// Column 0: the row's image.
class ImageRenderer : public wxGridCellStringRenderer {
 public:
  ImageRenderer(const ListAdapter& list, const ListModel& model) : m_list(list), m_model(model) {}
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    // The first column's text (a numbered list has one), under the row's image.
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    const int image = m_model.GetItemImage(row);
    if (image < 0 || image >= static_cast<int>(m_list.RowIcons().size())) return;
    const wxBitmap& icon = m_list.RowIcons()[static_cast<std::size_t>(image)];
    dc.DrawBitmap(icon, rect.x + (rect.width - icon.GetWidth()) / 2, rect.y + (rect.height - icon.GetHeight()) / 2,
                  true);
  }
  wxGridCellRenderer* Clone() const override { return new ImageRenderer(m_list, m_model); }

 private:
  const ListAdapter& m_list;
  const ListModel& m_model;
};

// A check box of a cell or a header, 14 pixels square, in the desktop's look.
void DrawCheck(wxWindow* grid, wxDC& dc, const wxRect& box, bool checked) {
  wxRendererNative::Get().DrawCheckBox(grid, dc, box, checked ? int{wxCONTROL_CHECKED} : 0);
}

class CheckRenderer : public wxGridCellStringRenderer {
 public:
  explicit CheckRenderer(bool checked) : m_checked(checked) {}
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    const wxRect box(rect.x + (rect.width - 14) / 2, rect.y + (rect.height - 14) / 2, 14, 14);
    DrawCheck(&grid, dc, box, m_checked);
  }
  wxGridCellRenderer* Clone() const override { return new CheckRenderer(m_checked); }

 private:
  bool m_checked;
};

// Column titles in the column's header colour.
class HeaderRenderer : public wxGridColumnHeaderRendererDefault {
 public:
  explicit HeaderRenderer(const ListModel& model) : m_model(model) {}
  int column = 0;
  void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                 int vertAlign, int textOrientation) const override {
    const Colour colour = column < m_model.ColumnCount() ? m_model.Column(column).headerColour : kBlack;
    dc.SetTextForeground(colour == kBlack ? grid.GetLabelTextColour() : ToWx(colour));
    dc.SetFont(grid.GetLabelFont());
    const int check = column < m_model.ColumnCount() ? m_model.Column(column).headerCheck : -1;
    if (check < 0) {
      grid.DrawTextRectangle(dc, value, rect, horizAlign, vertAlign, textOrientation);
      return;
    }
    // The header's check box left of its title.
    const wxRect box(rect.x + 4, rect.y + (rect.height - 14) / 2, 14, 14);
    DrawCheck(const_cast<wxGrid*>(&grid), dc, box, check != 0);
    wxRect rest(rect);
    rest.x += 20;
    rest.width -= 20;
    grid.DrawTextRectangle(dc, value, rest, horizAlign, vertAlign, textOrientation);
  }

 private:
  const ListModel& m_model;
};

class HeaderProvider : public wxGridCellAttrProvider {
 public:
  explicit HeaderProvider(const ListModel& model) : m_renderer(model) {}
  const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override {
    m_renderer.column = col;
    return m_renderer;
  }

 private:
  HeaderRenderer m_renderer;
};

}  // namespace

// The grid's view of the model: texts, titles and each cell's look.
class ListAdapter::Table : public wxGridTableBase {
 public:
  Table(ListAdapter& list, ListModel& model) : m_list(list), m_model(model) {
    SetAttrProvider(new HeaderProvider(model));
  }
  ~Table() override {
    if (m_cursorEditor) m_cursorEditor->DecRef();
  }
  int GetNumberRows() override { return m_model.GetItemCount(); }
  int GetNumberCols() override { return m_model.ColumnCount(); }
  wxString GetValue(int row, int col) override { return m_list.CellText(m_model.GetItemText(row, col)); }
  void SetValue(int, int, const wxString&) override {}  // the model changes only through its owner
  wxString GetColLabelValue(int col) override {
    return col < m_model.ColumnCount() ? wxString::FromUTF8(m_model.Column(col).text) : wxString();
  }
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override {
    auto* attr = new wxGridCellAttr;
    const ListCell& cell = m_model.Cell(row, col);
    attr->SetTextColour(ToWx(cell.textColour));
    attr->SetBackgroundColour(ToWx(cell.backColour));
    const int align = col < m_model.ColumnCount() ? ToWxAlign(m_model.Column(col).align) : wxALIGN_CENTRE;
    attr->SetAlignment(align, wxALIGN_CENTRE);
    const CellKind kind = cell.Kind();
    attr->SetReadOnly(!EditedInPlace(kind));
    if (kind == CellKind::DropList) {
      wxArrayString texts;
      for (const auto& c : cell.choices) texts.Add(m_list.CellText(c));
      attr->SetEditor(ChoiceEditor(row, col, texts));
    }
    if (kind == CellKind::Check) attr->SetRenderer(new CheckRenderer(cell.check != 0));
    else if (col == 0) attr->SetRenderer(new ImageRenderer(m_list, m_model));
    return attr;
  }

 private:
  // The grid asks for a cell's attributes anew whenever its one-cell cache
  // no longer holds them; the editor it hides or reads must be the one it
  // showed, so the cursor cell keeps its editor (with the choices it was
  // made with, replaced only while it is not shown). Other cells get one of
  // their own.
  wxGridCellEditor* ChoiceEditor(int row, int col, const wxArrayString& texts) {
    if (row != m_list.GetGridCursorRow() || col != m_list.GetGridCursorCol())
      return new wxGridCellChoiceEditor(texts, false);
    const bool shown = m_cursorEditor && m_cursorEditor->IsCreated() && m_cursorEditor->GetWindow()->IsShown();
    if (m_cursorEditor && (row != m_cursorRow || col != m_cursorCol || (!shown && texts != m_cursorTexts))) {
      m_cursorEditor->DecRef();
      m_cursorEditor = nullptr;
    }
    if (!m_cursorEditor) {
      m_cursorEditor = new wxGridCellChoiceEditor(texts, false);
      m_cursorRow = row;
      m_cursorCol = col;
      m_cursorTexts = texts;
    }
    m_cursorEditor->IncRef();
    return m_cursorEditor;
  }

  ListAdapter& m_list;
  ListModel& m_model;
  wxGridCellEditor* m_cursorEditor = nullptr;  // one reference held here
  int m_cursorRow = -1, m_cursorCol = -1;
  wxArrayString m_cursorTexts;
};

ListAdapter::ListAdapter(wxWindow* parent, int id, ListModel& model, unsigned codePage)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_model(model),
      m_codePage(codePage) {
  m_table = new Table(*this, model);
  SetTable(m_table, true, wxGridSelectRows);
  // The grid takes the model's rows and columns as they are now (an editor
  // fills its model before the window exists).
  m_rows = model.GetItemCount();
  m_columns = model.ColumnCount();
  SetRowLabelSize(0);
  SetColLabelSize(22);
  SetLabelFont(GetFont());
  SetDefaultRowSize(20, true);
  DisableDragRowSize();
  SetCellHighlightPenWidth(0);
  SetCellHighlightROPenWidth(0);
  SetGridLineColour(wxColour(208, 208, 208));
  m_model.onChanged = [this] { Sync(); };

  Bind(wxEVT_GRID_RANGE_SELECTED, &ListAdapter::OnRangeSelected, this);
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ListAdapter::OnCellClick, this);
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
    ReadSelection();
    if (onDoubleClick) onDoubleClick(event.GetRow(), event.GetCol());
  });
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &ListAdapter::OnRightClick, this);
  // A header with a check box: a click ticks or clears every row's box.
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& event) {
    const int column = event.GetCol();
    if (event.GetRow() == -1 && column >= 0 && m_model.GetHeaderCheckedState(column) >= 0) {
      CallAfter([this, column] { m_model.ClickCheckbox(-1, column); });
      return;
    }
    event.Skip();
  });
  Bind(wxEVT_GRID_CELL_CHANGING, &ListAdapter::OnChanging, this);
  LetGoOfHiddenEditors(*this);
  // Below the last row: a right click offers the node's menu.
  GetGridWindow()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    const wxPoint at = CalcUnscrolledPosition(event.GetPosition());
    if (YToRow(at.y) != wxNOT_FOUND) {
      event.Skip();
      return;
    }
    ClearSelection();
    ReadSelection();
    if (onContextMenu) onContextMenu(GetGridWindow()->ClientToScreen(event.GetPosition()));
  });
  // Escape in an open cell editor ends that edit, not the dialog around.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (ResetEditorOnEscape(*this, event)) DisableCellEditControl();
    else event.Skip();
  });
  // The keys open the menu at the selected row (the list's own menu
  // without one) and do what a double click on the cursor's row does.
  BindItemKeys(*this, {[this] {
                         ReadSelection();
                         if (onContextMenu) onContextMenu(GridCursorMenuPoint(*this));
                         return static_cast<bool>(onContextMenu);
                       },
                       [this] {
                         const int row = GetGridCursorRow(), column = GetGridCursorCol();
                         if (!onDoubleClick || row < 0 || column < 0 || !IsInSelection(row, 0)) return false;
                         ReadSelection();
                         onDoubleClick(row, column);
                         return true;
                       }});
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE && !IsCellEditControlShown()) {
      ReadSelection();
      if (onKeyDown) onKeyDown(kListKeyDelete);
      return;
    }
    // As in a list, the arrows take the selection with the cursor's row,
    // which the keys' menu and Return then act on.
    switch (event.GetModifiers() == wxMOD_NONE && !IsCellEditControlShown() ? event.GetKeyCode() : 0) {
      case WXK_UP: case WXK_DOWN: case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_HOME: case WXK_END:
        CallAfter([this] {
          const int row = GetGridCursorRow();
          if (row >= 0 && row < GetNumberRows()) SelectShownRows({row});
        });
        break;
      default: break;
    }
    event.Skip();
  });
  Sync();
}

void ListAdapter::ScrollWindow(int dx, int dy, const wxRect* rect) {
  ScrollPastHiddenEditors(*this, [&] { wxGrid::ScrollWindow(dx, dy, rect); });
}

ListAdapter::~ListAdapter() { m_model.onChanged = nullptr; }

void ListAdapter::SetRowIcons(const std::vector<wxBitmap>& icons) {
  m_icons = icons;
  ForceRefresh();
}

wxString ListAdapter::CellText(const std::string& bytes) const {
  return wxString::FromUTF8(qrv::DecodeDeviceText(bytes, m_codePage));
}

// The grid learns of rows or columns the model lost (at the end) or gained.
void ListAdapter::TellCountChange(int was, int now, int deleted, int appended) {
  if (now < was) {
    wxGridTableMessage gone(m_table, deleted, now, was - now);
    ProcessTableMessage(gone);
  } else if (now > was) {
    wxGridTableMessage added(m_table, appended, now - was);
    ProcessTableMessage(added);
  }
}

void ListAdapter::Sync() {
  if (m_syncing) return;
  m_syncing = true;
  if (IsCellEditControlShown()) HideCellEditControl();
  BeginBatch();
  const int rows = m_model.GetItemCount(), columns = m_model.ColumnCount();
  TellCountChange(m_rows, rows, wxGRIDTABLE_NOTIFY_ROWS_DELETED, wxGRIDTABLE_NOTIFY_ROWS_APPENDED);
  TellCountChange(m_columns, columns, wxGRIDTABLE_NOTIFY_COLS_DELETED, wxGRIDTABLE_NOTIFY_COLS_APPENDED);
  m_rows = rows;
  m_columns = columns;
  const std::vector<int> widths = ShownColumnWidths();
  for (int c = 0; c < columns; ++c)
    if (GetColSize(c) != widths[c]) SetColSize(c, widths[c]);
  ClearSelection();
  for (int r = 0; r < rows; ++r)
    if (m_model.IsSelected(r)) SelectRow(r, true);
  EndBatch();
  if (m_model.VisibleRow() >= 0 && m_model.VisibleRow() < rows) {
    SetGridCursor(m_model.VisibleRow(), 0);
    MakeCellVisible(m_model.VisibleRow(), 0);
  }
  ForceRefresh();
  m_syncing = false;
}

std::vector<int> ListAdapter::ShownColumnWidths() const {
  const auto textWidth = [this](const wxString& text, const wxFont& font) {
    int width = 0;
    GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font);
    return width;
  };
  const wxFont labelFont = GetLabelFont(), cellFont = GetDefaultCellFont();
  std::vector<int> widths;
  int widened = 0;  // what the columns so far are drawn wider than their widths
  for (int c = 0; c < m_model.ColumnCount(); ++c) {
    const ListColumn& shown = m_model.Column(c);
    // A column of width 0 is hidden.
    if (shown.width <= 0) {
      widths.push_back(shown.width);
      continue;
    }
    int least = textWidth(wxString::FromUTF8(shown.text), labelFont) + kHeaderTextMargin + (shown.headerCheck >= 0 ? kHeaderCheckWidth : 0);
    if (shown.fitsCells) {
      for (int r = 0; r < m_model.GetItemCount(); ++r)
        least = std::max(least, textWidth(CellText(m_model.Cell(r, c).text), cellFont) + kHeaderTextMargin);
    }
    const int width = shown.givesWay ? std::max(least, shown.width - widened) : std::max(shown.width, least);
    widened += width - shown.width;
    widths.push_back(width);
  }
  return widths;
}

std::vector<int> ListAdapter::ShownSelection() const {
  std::vector<int> rows;
  for (int r : GetSelectedRows()) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ListAdapter::SelectShownRows(const std::vector<int>& rows) {
  ClearSelection();
  for (int r : rows)
    if (r >= 0 && r < GetNumberRows()) SelectRow(r, true);
  ReadSelection();
  if (!rows.empty() && onItemChanged) onItemChanged(rows.back(), true);
}

void ListAdapter::ReadSelection() {
  if (m_syncing) return;
  m_model.ClearSelection();
  for (int r : ShownSelection()) m_model.SetSelected(r, true);
}

void ListAdapter::OnRangeSelected(wxGridRangeSelectEvent& event) {
  event.Skip();
  if (m_syncing) return;
  if (m_model.SingleSelection() && event.Selecting() && event.GetTopRow() != event.GetBottomRow()) {
    CallAfter([this, row = event.GetBottomRow()] { SelectShownRows({row}); });
    return;
  }
  ReadSelection();
  if (onItemChanged) onItemChanged(event.GetTopRow(), event.Selecting());
}

void ListAdapter::OnCellClick(wxGridEvent& event) {
  event.Skip();
  const int row = event.GetRow(), column = event.GetCol();
  const ListCell& cell = m_model.Cell(row, column);
  if (cell.Kind() == CellKind::Check) CallAfter([this, row, column] { m_model.ClickCheckbox(row, column); });
  else if (EditedInPlace(cell.Kind())) CallAfter([this, row, column] { OpenCellEditor(row, column); });
}

void ListAdapter::OnRightClick(wxGridEvent& event) {
  const int row = event.GetRow();
  // As a list does: a right click on an unselected row selects only it.
  if (!IsInSelection(row, 0)) SelectShownRows({row});
  ReadSelection();
  if (onContextMenu) onContextMenu(GetGridWindow()->ClientToScreen(event.GetPosition()));
}

bool ListAdapter::OpenCellEditor(int row, int column) {
  const ListCell& cell = m_model.Cell(row, column);
  // A click's queued call may come after the window started closing.
  if (!EditedInPlace(cell.Kind()) || IsBeingDeleted()) return false;
  SetGridCursor(row, column);
  if (!CanEnableCellControl()) return false;  // wx asserts on a cell it will not edit
  EnableCellEditControl();
  return IsCellEditControlShown();
}

wxControl* ListAdapter::CellEditor() const {
  if (!IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = GetCellEditor(GetGridCursorRow(), GetGridCursorCol());
  wxControl* control = editor ? editor->GetControl() : nullptr;
  if (editor) editor->DecRef();
  return control;
}

void ListAdapter::OnChanging(wxGridEvent& event) {
  // The model decides: the grid keeps showing the model's text.
  event.Veto();
  const int row = event.GetRow(), column = event.GetCol();
  const ListCell& cell = m_model.Cell(row, column);
  if (cell.Kind() == CellKind::DropList) {
    int choice = -1;
    for (std::size_t i = 0; i < cell.choices.size(); ++i)
      if (CellText(cell.choices[i]) == event.GetString()) choice = static_cast<int>(i);
    if (choice >= 0) CallAfter([this, row, column, choice] { m_model.ChooseComboItem(row, column, choice); });
    return;
  }
  // The cell's own bytes when the text stands as shown; else the typed
  // text in the code page, or a refusal that names the column.
  const std::string before = m_model.GetItemText(row, column);
  std::string text;
  const qrv::TextFault fault =
      qrv::TakeTypedText(event.GetString().utf8_string(), CellText(before).utf8_string(), before,
                         qrv::kNoByteLimit, m_codePage, text);
  if (fault != qrv::TextFault::None) {
    const std::string field = column < m_model.ColumnCount() ? m_model.Column(column).text : "";
    CallAfter([this, fault, field] {
      if (onTextRefused) onTextRefused(fault, field);
    });
    return;
  }
  CallAfter([this, row, column, text] { m_model.EndEdit(row, column, text); });
}

}  // namespace qrv::grid
