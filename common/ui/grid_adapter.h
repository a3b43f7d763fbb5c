// The window of a page's grid model: a wxGrid that shows the model's cells
// (texts, colours, check boxes and arrows as symbols, headings and side
// headings) and forwards clicks, keys, drop-list choices, the editor's text
// and Ctrl+C / Ctrl+V to the model, which decides everything.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"

namespace qrv::grid {

class GridAdapter : public wxGrid, public GridSite {
 public:
  using MessageFn = std::function<void(int stringId, const std::string& text)>;
  GridAdapter(wxWindow* parent, int id, GridModel& model, MessageFn message);

  // GridSite.
  void Redraw() override;
  void MessageBox(int stringId, const std::string& text) override { m_message(stringId, text); }
  void OpenEditor(const std::string& text) override;
  void SetEditorText(const std::string& text) override;
  void CloseEditor() override;

  // Past the editors' hidden controls (grid_hidden_editors.h).
  void ScrollWindow(int dx, int dy, const wxRect* rect) override;

  // The model's borders over the light grid lines.
  wxPen GetColGridLinePen(int col) override;
  wxPen GetRowGridLinePen(int row) override;

  // The room a cell's text leaves to the column's edges.
  static constexpr int kCellMargin = 8;
  // Whether the cell's text shows whole in its column (else its start, an
  // ellipsis and the whole text as the tooltip).
  bool TextFits(int row, int column) const;
  const wxString& ToolTipText() const { return m_tip; }

  // An item of a drop-down cell's list picked as a click on the cell and a
  // choice in its list do it; false when the cell offers no such item.
  bool ChooseItem(int column, int row, const std::string& item);

  // The model behind the cells (their kinds and masks), for the tests' walks.
  const GridModel& Model() const { return m_model; }

 private:
  void Build();
  static int FitWidth(wxDC& dc, const std::vector<std::string>& texts);
  void OnMouseMove(wxMouseEvent& event);
  void ShowCell(int column, int row);
  void OnLeftClick(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void FollowCursor();
  void MoveCursor(int row, int column);
  void OnKey(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnChanging(wxGridEvent& event);
  void OnEditorHidden(wxGridEvent& event);
  void OnIdle(wxIdleEvent& event);
  void ShowEditor(const std::string& text);
  bool Gone() const;
  bool HoldsFocus() const;  // the focus is in the grid or its editor
  void ReopenEditor();
  void ChooseFromList(int column, int row);
  void CopyToClipboard();
  void PasteFromClipboard();

  wxPen LinePen(GridLine line);

  GridModel& m_model;
  MessageFn m_message;
  bool m_built = false;
  wxString m_tip;
  // A refused commit keeps the edit open: wx closes the editor anyway, and it
  // opens again on the edit's cell once wx is done.
  bool m_reopenPending = false;
  bool m_committing = false;  // the model judging the editor's text
  bool m_refused = false;     // the open edit has had a commit refused
  // A key has reached the grid since its refused edit opened again (Return
  // or Tab on the text from before ends it as any edit ends).
  bool m_keyed = false;
  // The refused edit's editor has opened again once for the focus given back.
  bool m_focusGivenBack = false;
  bool m_reshowWhenIdle = false;  // it opens again once the queue is empty
  // Re-entry guards: the adapter moving wx's cursor to the model's cell, and
  // the model following a cursor the keyboard moved.
  bool m_moving = false;
  bool m_following = false;
  bool m_followPending = false;  // a follow after an open edit has ended
};

}  // namespace qrv::grid
