// The MDI child window that shows a module's document and view. When it is
// really gone it tells the host which module it showed, by the module's name
// it was made with (not by whichever window happens to be active).
#pragma once

// wx/aui/tabmdi.h asks wxUSE_AUI before it includes anything: wx/defs.h first.
#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/docview.h>

#include <string>

#include "common/ui/frame_menu.h"
#include "common/ui/tab_child_frame.h"

namespace fw::ui {

using ChildFrameBase = wxDocChildFrameAny<qrv::TabChildFrame<wxAuiMDIChildFrame>, wxAuiMDIParentFrame>;

class CChildFrame : public ChildFrameBase {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
              const std::string& moduleName);
  ~CChildFrame() override;

  const std::string& ModuleName() const { return m_moduleName; }

 private:
  std::string m_moduleName;
  qrv::ChildMenus m_menus;  // the module's menu, shown while this window is active
};

// The module window's menu: every command goes to the host but Refresh,
// which the module's view takes.
std::vector<qrv::MenuLayout> ModuleMenus();

// The host's main frame, or null when the program has none of that kind.
wxAuiMDIParentFrame* HostParentFrame();

}  // namespace fw::ui
