// Test-script command of the module windows:
//   view-dclick <index>   double-clicks node <index> of the active module
//                         window's node view, at the middle of the area the
//                         view's own layout gives that node
// The click is handled at once: a sheet it opens runs its modal loop inside
// this command, so the steps for it go first (dialog <id> <step>).
#include <wx/app.h>
#include <wx/scrolwin.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/ui/main_frame.h"
#include "host/ui/test_control.h"
#include "modules/framework/core/node_view_geometry.h"

namespace qrv::host {
namespace {

// The scrolled canvas a module's node view draws on.
wxScrolledWindow* FindCanvas(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* canvas = dynamic_cast<wxScrolledWindow*>(child)) return canvas;
    if (wxScrolledWindow* inner = FindCanvas(child)) return inner;
  }
  return nullptr;
}

void SendMouse(wxScrolledWindow& canvas, wxEventType type, const wxPoint& at) {
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.SetEventObject(&canvas);
  event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
  canvas.GetEventHandler()->ProcessEvent(event);
}

void DoubleClickNode(CMainFrame& frame, int index) {
  wxWindow* child = frame.GetActiveChild();
  wxScrolledWindow* canvas = child ? FindCanvas(child) : nullptr;
  if (!canvas || index < 0) {
    std::fprintf(stderr, "view-dclick: no node view for node %d\n", index);
    return;
  }
  // A user clicks what is on the screen: paint what is pending first (the
  // view hit-tests the nodes as last drawn).
  canvas->Update();
  // The view lays its nodes out in logical units over its client width.
  const double scale = fw::NodeViewScale(canvas->GetDPI().y);
  const int width = static_cast<int>(canvas->GetClientSize().x / scale);
  const std::vector<fw::NodeSlot> slots = fw::LayoutNodes(index + 1, width);
  if (slots.size() <= static_cast<std::size_t>(index)) {
    std::fprintf(stderr, "view-dclick: the view is too narrow for node %d\n", index);
    return;
  }
  const fw::ViewRect& area = slots.back().area;
  const wxPoint logical((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  const wxPoint at = canvas->CalcScrolledPosition(
      wxPoint(static_cast<int>(logical.x * scale), static_cast<int>(logical.y * scale)));
  // What the toolkit sends for a double click: down, up, double, up.
  SendMouse(*canvas, wxEVT_LEFT_DOWN, at);
  SendMouse(*canvas, wxEVT_LEFT_UP, at);
  SendMouse(*canvas, wxEVT_LEFT_DCLICK, at);
  SendMouse(*canvas, wxEVT_LEFT_UP, at);
}

[[maybe_unused]] const bool kRegistered = [] {
  TestControl::AddCommand("view-dclick", [](CMainFrame& frame, const std::string& rest) {
    DoubleClickNode(frame, std::atoi(rest.c_str()));
  });
  return true;
}();

}  // namespace
}  // namespace qrv::host
