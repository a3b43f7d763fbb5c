#include "automation/ui/explore_owner_check.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>

#include <cstdio>

#include "automation/core/findings.h"
#include "automation/ui/explore_main_window.h"
#include "automation/ui/explore_step_log.h"
#include "common/ui/box_owner.h"

namespace qrv::explore {

namespace {

// Whether another window of the program could have owned top: with the main
// window lost and no other window shown (a transfer's progress window opened
// after the dialog that started it closed), there is none to give it.
bool AnotherCouldOwn(const wxWindow* top) {
  for (wxWindow* other : wxTopLevelWindows)
    if (other != top && wxGetTopLevelParent(other) != top && UsableBoxOwner(other)) return true;
  return false;
}

}  // namespace

void OwnerCheck::Check(wxWindow* mainAtStart) {
  wxWindow* main = MainWindow();
  for (wxWindow* top : wxTopLevelWindows) {
    if (top == main || top == mainAtStart || !top->IsShown() || top->IsBeingDeleted() ||
        wxTheApp->IsScheduledForDestruction(top) || dynamic_cast<wxSplashScreen*>(top))
      continue;
    wxWindow* owner = top->GetParent();
    const bool owned = owner && !owner->IsBeingDeleted() && wxGetTopLevelParent(owner) &&
                       !wxGetTopLevelParent(owner)->IsBeingDeleted();
    if (owned || (!owner && !AnotherCouldOwn(top))) continue;
    const std::string key = top->GetLabel().utf8_string() + "|" + std::to_string(top->GetId());
    if (m_reported == key) continue;
    m_reported = key;
    std::string message;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(top)) message = " saying " + Quoted(box->GetMessage());
    std::fprintf(stderr, "%swindow %s (%s, id %d)%s %s\n", kFindingMark, Quoted(top->GetLabel()).c_str(),
                 wxString(top->GetClassInfo()->GetClassName()).utf8_str().data(), top->GetId(), message.c_str(),
                 owner ? "whose owner is being destroyed" : "without an owner");
  }
}

}  // namespace qrv::explore
