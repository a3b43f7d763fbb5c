#include "host/ui/host_document.h"

#include <wx/app.h>

#include "host/ui/child_frame.h"

namespace qrv::host {

bool CQuorvinView::OnCreate(wxDocument* doc, long) {
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent);
  SetFrame(frame);
  frame->Show(true);
  return true;
}

CQuorvinDocTemplate::CQuorvinDocTemplate(wxDocManager* manager)
    : wxDocTemplate(manager, "Kesto-PLC Document", "", "", "", "Quorvin.Document", "System",
                    nullptr, nullptr, wxTEMPLATE_INVISIBLE) {}

}  // namespace qrv::host
