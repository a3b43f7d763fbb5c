// The workspace bar: one tree item per open module window, grouped by the
// network type of the module table. The content lives in DeviceTreeModel;
// this panel draws it and turns clicks into window activation.
#pragma once

#include <wx/panel.h>
#include <wx/treectrl.h>

#include <wx/bmpbndl.h>

#include <functional>
#include <map>
#include <string>

#include "host/core/device_tree_model.h"

namespace qrv::host {

class CDeviceTreeWnd : public wxPanel {
 public:
  // activate brings a module window to the front; it receives the window
  // an item stands for and must check that it still exists.
  CDeviceTreeWnd(wxWindow* parent, std::function<void(wxWindow*)> activate);

  void ResetTree();
  void AddModuleWindow(wxWindow* window, const wxString& networkType);
  void RenameModuleWindow(wxWindow* window, const wxString& text);
  void RemoveModuleWindow(wxWindow* window);
  // The window whose item shows text; nullptr when none.
  wxWindow* FindWindowByText(const wxString& text) const;

  const DeviceTreeModel& Model() const { return m_model; }
  // The icon the entry of that text shows: its module's kind, else the
  // plain module icon.
  wxBitmapBundle IconOf(const std::string& text) const;
  wxTreeCtrl* Tree() const { return m_tree; }

 private:
  void Rebuild();
  void ActivateItem(const wxTreeItemId& item);
  void OnSelectionChanged(wxTreeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightClick(wxTreeEvent& event);
  // The item's menu at a point of the panel; the keys open it on the selected item.
  void ShowItemMenu(const wxPoint& at);
  bool ShowSelectedItemMenu();

  wxTreeCtrl* m_tree;
  DeviceTreeModel m_model;
  std::function<void(wxWindow*)> m_activate;
  bool m_rebuilding = false;
  std::map<std::string, wxBitmapBundle> m_icons;  // the modules' own, by entry text
};

}  // namespace qrv::host
