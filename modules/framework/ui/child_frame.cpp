#include "modules/framework/ui/child_frame.h"

#include <wx/app.h>

#include "common/ui/wx_host_services.h"

namespace fw::ui {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
                         const std::string& moduleName)
    : ChildFrameBase(doc, view, parent, wxID_ANY, wxString::FromUTF8(moduleName)),
      m_moduleName(moduleName) {}

CChildFrame::~CChildFrame() { qrv::WxHostServices().ModuleClosed(m_moduleName); }

wxAuiMDIParentFrame* HostParentFrame() {
  return wxTheApp ? dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

}  // namespace fw::ui
