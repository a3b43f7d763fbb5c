#include "automation/ui/window_picture.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "common/ui/toolkit/automation/window_image.h"

namespace qrv {
namespace {

toolkit::ScreenRect RectOf(const wxRect& area) { return {area.x, area.y, area.width, area.height}; }

}  // namespace

bool SaveWindowPicture(wxWindow& window, const std::string& path) {
  if (window.IsTopLevel()) window.Raise();
  window.Refresh();
  window.Update();
  if (wxTheApp) wxTheApp->Yield(true);
  const wxRect area = window.GetScreenRect();
  wxWindow* top = wxGetTopLevelParent(&window);
  if (area.IsEmpty() || !top) return false;
  // Read from the top-level window's own X window: a child has none of its
  // own under GTK, and asking for one would make it.
  return toolkit::SaveWindowImage(top->GetHandle(), RectOf(area), path);
}

bool SaveScreenAreaPicture(const wxRect& area, const std::string& path) {
  if (wxTheApp) wxTheApp->Yield(true);
  return !area.IsEmpty() && toolkit::SaveScreenImage(RectOf(area), path);
}

}  // namespace qrv
