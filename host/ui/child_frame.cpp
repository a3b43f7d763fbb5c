#include "host/ui/child_frame.h"

#include "common/ui/wx_host_services.h"
#include "host/ui/language_menu.h"
#include "host/ui/main_frame.h"

namespace qrv::host {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent)
    : ModuleChildFrameBase(doc, view, parent, wxID_ANY, doc->GetUserReadableName(),
                           wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE | wxMAXIMIZE) {
  m_menus.Install(*this, HostMenus(true), doc->GetDocumentManager()->GetFileHistory());
  if (wxMenuBar* menus = GetMenuBar()) ApplyMenuTexts(*menus);
}

CChildFrame::~CChildFrame() {
  // Sent once the frame is really gone, naming itself, so the host never
  // takes another (active) window for the closing one.
  qrv::WxHostServices().ModuleClosed(GetTitle().utf8_string());
}

}  // namespace qrv::host
