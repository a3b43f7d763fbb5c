// XList: the window of a ListModel, a virtual report list. It draws the
// model's columns and cells (colours, images, check boxes), keeps the
// model's selection in step with the user's, opens a drop-down or an edit
// box over cells that have one, and reports double clicks, keys and right
// clicks to its owner. Cell texts are bytes in the language's code page.
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "brellix/core/views/list_model.h"

class wxChoice;
class wxTextCtrl;

namespace blxui {

class XList : public wxListCtrl {
 public:
  // images: the owner's image list (image 0 the view's icon); the check
  // box pictures are added to it.
  XList(wxWindow* parent, int id, blx::views::ListModel& model, unsigned codePage);
  ~XList() override;

  // Redraws from the model (it calls this on every change).
  void Sync();
  // The rows' images by the model's image index (0, 1, ...).
  void SetRowIcons(const std::vector<wxBitmap>& icons);
  wxString CellText(const std::string& bytes) const;
  std::string CellBytes(const wxString& text) const;

  std::function<void(int row, int column)> onDoubleClick;
  std::function<void(int key)> onKeyDown;
  std::function<void(int row, bool selected)> onItemChanged;
  std::function<void(const wxPoint& screen)> onContextMenu;

  // For tests: the cell control open over a cell, if any.
  wxWindow* CellEditor() const;
  // The cell under a point of the rows window: false when none.
  bool CellAt(const wxPoint& point, int& row, int& column) const;
  // Opens the cell's drop-down or edit box as a click on it would.
  bool OpenCellEditor(int row, int column);

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemColumnImage(long item, long column) const override;
  wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;

 private:
  wxWindow* RowsWindow() const;
  void RebuildColumns();
  void ReadSelection();
  void CloseCellEditor();
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);

  blx::views::ListModel& m_model;
  unsigned m_codePage;
  wxImageList m_images;
  mutable wxItemAttr m_attr;
  bool m_syncing = false;
  wxChoice* m_choice = nullptr;
  wxTextCtrl* m_edit = nullptr;
  int m_editRow = -1, m_editColumn = -1;
};

}  // namespace blxui
