// The only view of a module document: the found devices as icons on a
// serpentine bus line (see node_view_geometry.h), a tooltip per device, a
// click selects, a double click reads the device and shows its property
// sheet, and Refresh (15152) searches again. Modules supply the page set.
#pragma once

#include <wx/docview.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

#include "modules/framework/core/document/node_view_geometry.h"
#include "modules/framework/ui/module_document.h"
#include "modules/framework/ui/property_sheet.h"

namespace fw::ui {

inline constexpr int ID_MODULE_REFRESH = 15152;

class NodeView;

class NodeCanvas : public wxScrolledWindow {
 public:
  NodeCanvas(wxWindow* parent, NodeView& view);
  // Device pixels to the view's logical units, scroll position included.
  wxPoint LogicalPoint(const wxPoint& devicePoint) const;
  double Scale() const;
  // Takes the device's tooltip away (before a sheet covers the view).
  void HideToolTip();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  // Left and Right (Home, End) move the selection from node to node.
  void OnKey(wxKeyEvent& event);
  // A test script's double click on a node, at the middle of its area.
  void OnTestOpenNode(wxCommandEvent& event);
  // The middle of the node's area, laid out as the view paints it, in
  // client coordinates; false when the view is too narrow for the node.
  bool NodeMiddle(int index, wxPoint& at);
  NodeView& m_view;
  // The tooltip as last set: compared by text, because a search can put
  // another device at the same place.
  std::string m_tipText;
};

class NodeView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;

  // The node under a logical point, or -1.
  int NodeAt(const wxPoint& logical) const;
  void SelectAt(const wxPoint& logical);
  void OpenAt(const wxPoint& logical);
  // The selected node, or -1; selecting one by index, as a click on it does.
  int SelectedNode() const;
  void SelectNode(int index);
  // What Return does: the selected node opened as a double click opens it;
  // false when no node is selected.
  bool OpenSelected();
  // What a double click on the node does: read it, then show its sheet.
  virtual void OpenNode(int index);
  void Refresh();
  std::string ToolTipFor(int node) const;

  ModuleDocument* Doc() const { return dynamic_cast<ModuleDocument*>(GetDocument()); }
  NodeCanvas* Canvas() const { return m_canvas; }
  int LogicalClientWidth() const;

 protected:
  // The pages of the current node's sheet, in order.
  virtual std::vector<SheetPage> MakePages(fw::ModuleDocumentCore& core) = 0;
  // The page the sheet opens on.
  virtual std::size_t StartPage(fw::ModuleDocumentCore&, const std::vector<SheetPage>&) {
    return 0;
  }
  // The second line under a node's icon.
  virtual std::string NodeSubLabel(const fw::NodeRecord& node) const;
  // The background under a selected node's labels.
  virtual fw::NodeColour SelectedBackground() const { return fw::kSelectedNodeBackground; }

 private:
  void ShowPropertySheet(int node);
  void UpdateScrollSize(int rowBreaks);
  NodeCanvas* m_canvas = nullptr;
  std::vector<fw::NodeSlot> m_slots;  // as last drawn
};

}  // namespace fw::ui
