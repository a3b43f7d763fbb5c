#include "common/ui/box_owner.h"

#include <wx/app.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "common/ui/box_text.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/named_box_owner.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv {

bool UsableBoxOwner(wxWindow* window) {
  if (!window || !window->IsShown() || WindowOnItsWayOut(*window)) return false;
  wxWindow* top = wxGetTopLevelParent(window);
  return top && top->IsShown() && !WindowLost(*top);
}

wxWindow* BoxOwner() {
  if (wxWindow* named = HostBoxOwner(); UsableBoxOwner(named)) return named;
  if (wxWindow* active = wxGetActiveWindow()) {
    wxWindow* top = wxGetTopLevelParent(active);
    if (UsableBoxOwner(top)) return top;
  }
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (UsableBoxOwner(main)) return main;
  // The newest is the one in front: a dialog the work runs under.
  for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    if (UsableBoxOwner(*it)) return *it;
  return nullptr;
}

wxWindow* OwnerFor(wxWindow* preferred) { return UsableBoxOwner(preferred) ? preferred : BoxOwner(); }

int ShowMessageBox(const std::string& text, const std::string& caption, long style, wxWindow* owner) {
  owner = OwnerFor(owner);
  if (!(style & (wxOK | wxYES_NO))) style |= wxOK;
  wxGenericMessageDialog box(owner, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
  // The box makes its controls only when shown: the text is given broken.
  box.SetMessage(WrapBoxText(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), wxString::FromUTF8(text),
                             BoxTextWidth(owner)));
  switch (box.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
  }
}

}  // namespace qrv
