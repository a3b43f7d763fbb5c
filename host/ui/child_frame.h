// The MDI child frame of the host's own documents. When it is destroyed it
// tells the host which module window went away, by its title.
#pragma once

// wx/aui/tabmdi.h asks wxUSE_AUI before it includes anything: wx/defs.h first.
#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/docview.h>

#include "common/ui/frame_menu.h"
#include "common/ui/tab_child_frame.h"

namespace qrv::host {

using ModuleChildFrameBase = wxDocChildFrameAny<qrv::TabChildFrame<wxAuiMDIChildFrame>, wxAuiMDIParentFrame>;

class CChildFrame : public ModuleChildFrameBase {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent);
  ~CChildFrame() override;

 private:
  qrv::ChildMenus m_menus;  // the host document's menu
};

}  // namespace qrv::host
