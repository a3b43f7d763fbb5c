// XList: the window of a ListModel, a grid of whole-row selection. It
// draws the model's columns (header colours too) and cells (text and
// background colours, row images, check boxes), keeps the model's selection
// in step with the user's, edits drop-down and number cells in place and
// hands the result to the model, and reports double clicks, keys and right
// clicks to its owner. Cell texts are bytes in the language's code page.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <string>
#include <vector>

#include "brellix/core/views/list_model.h"

namespace blxui {

class XList : public wxGrid {
 public:
  XList(wxWindow* parent, int id, blx::views::ListModel& model, unsigned codePage);
  ~XList() override;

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

  // Rows selected on the screen, ascending.
  std::vector<int> ShownSelection() const;
  // Selects exactly these rows as a click would.
  void SelectShownRows(const std::vector<int>& rows);
  // Opens the cell's drop-down or edit box as a click on it would; false
  // when the cell has none.
  bool OpenCellEditor(int row, int column);
  // The open cell editor's control, if any.
  wxControl* CellEditor() const;
  // The width a column is drawn with: the model's, widened to show the
  // whole header text (the model's widths are pixels of a smaller font).
  int ShownColumnWidth(int column) const;

 private:
  class Table;
  void ReadSelection();
  void OnRangeSelected(wxGridRangeSelectEvent& event);
  void OnCellClick(wxGridEvent& event);
  void OnRightClick(wxGridEvent& event);
  void OnChanging(wxGridEvent& event);

  blx::views::ListModel& m_model;
  unsigned m_codePage;
  Table* m_table;
  std::vector<wxBitmap> m_icons;
  int m_rows = 0, m_columns = 0;
  bool m_syncing = false;
};

}  // namespace blxui
