// ListAdapter: the grid layer's window for a ListModel, a grid of whole-row
// selection beside GridAdapter's cell grid. It draws the model's columns
// (header colours and check boxes too) and cells by their kind (text with
// text and background colours, row images, check boxes, drop-downs, typed
// text), keeps the model's selection in step with the user's, edits
// drop-down and typed cells in place and hands the result to the model, and
// reports double clicks, keys and right clicks to its owner. Cell texts are
// bytes in the given code page.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/text/device_text.h"
#include "common/core/grid/grid_list_model.h"

namespace qrv::grid {

class ListAdapter : public wxGrid {
 public:
  ListAdapter(wxWindow* parent, int id, ListModel& model, unsigned codePage);
  ~ListAdapter() override;

  // Redraws from the model (it calls this on every change).
  void Sync();
  // The rows' images by the model's image index (0, 1, ...).
  void SetRowIcons(const std::vector<wxBitmap>& icons);
  const std::vector<wxBitmap>& RowIcons() const { return m_icons; }
  // The bytes in the code page as the cell shows them.
  wxString CellText(const std::string& bytes) const;

  std::function<void(int row, int column)> onDoubleClick;
  std::function<void(int key)> onKeyDown;
  std::function<void(int row, bool selected)> onItemChanged;
  std::function<void(const wxPoint& screen)> onContextMenu;
  // A typed text the code page cannot take, or too long: the program tells
  // the user; the cell keeps its text.
  std::function<void(qrv::TextFault fault, const std::string& field)> onTextRefused;

  // Rows selected on the screen, ascending.
  std::vector<int> ShownSelection() const;
  // Selects exactly these rows as a click would.
  void SelectShownRows(const std::vector<int>& rows);
  // Opens the cell's drop-down or edit box as a click on it would; false
  // when the cell has none.
  bool OpenCellEditor(int row, int column);
  // The open cell editor's control, if any.
  wxControl* CellEditor() const;
  // The widths the columns are drawn with: the model's, widened to show the
  // whole header text (the model's widths are pixels of a smaller font) and,
  // for a column that fits its cells, every cell's whole text; a column that
  // gives way is narrowed by what the columns before it were widened.
  std::vector<int> ShownColumnWidths() const;

  // Past the editors' hidden controls (grid_hidden_editors.h).
  void ScrollWindow(int dx, int dy, const wxRect* rect) override;

 private:
  class Table;
  void TellCountChange(int was, int now, int deleted, int appended);
  void ReadSelection();
  void OnRangeSelected(wxGridRangeSelectEvent& event);
  void OnCellClick(wxGridEvent& event);
  void OnRightClick(wxGridEvent& event);
  void OnChanging(wxGridEvent& event);

  ListModel& m_model;
  unsigned m_codePage;
  Table* m_table;
  std::vector<wxBitmap> m_icons;
  int m_rows = 0, m_columns = 0;
  bool m_syncing = false;
};

}  // namespace qrv::grid
