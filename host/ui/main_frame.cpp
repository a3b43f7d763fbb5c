/*
 * Builds the host's main window and takes it apart again. The constructor makes the menus,
 * toolbars and status panes, docks the tree and the output list around the tabbed client area
 * through m_aui, and binds the commands. The onCreated hook runs last, so it finds the child
 * windows and handlers in place. SetStatusPane and BringToFront then serve callers while the
 * window lives.
 */
#include "host/ui/main_frame.h"

#include <wx/app.h>

#include <algorithm>

#include "comm/library_binding.h"
#include "host/core/host_strings.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame_hooks.h"

namespace qrv::host {

// Also nullptr while the application's top window is of another type.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }

CMainFrame::CMainFrame(wxDocManager* manager, const ZentlinkApi& zentlink)
    : MainFrameBase(manager, nullptr, wxID_ANY, wxString::FromUTF8(HostString(IDS_APP_NAME)),
                    wxDefaultPosition, wxSize(1000, 700)),
      m_zentlink(zentlink) {
  m_aui.SetManagedWindow(this);
  CreateMenus();
  CreateToolBars();
  CreateStatusPanes();

  m_tree = new CDeviceTreeWnd(this, [this](wxWindow* frame) { ActivateModuleWindow(frame); });
  // Wide enough for the longest group name under the root ("Communication
  // Card"), with the tree's indents and icons.
  const int treeWidth =
      std::max(200, GetTextExtent(wxString::FromUTF8(HostString(IDS_COMMUNICATION_CARD))).x + 110);
  m_aui.AddPane(m_tree, wxAuiPaneInfo()
                            .Name("Workspace")
                            .Caption("Workspace")
                            .Left()
                            .Layer(1)
                            .BestSize(treeWidth, 400)
                            .MinSize(120, 100));
  m_output = new COutputListWnd(this);
  m_aui.AddPane(m_output, wxAuiPaneInfo()
                              .Name("Output")
                              .Caption("Output")
                              .Bottom()
                              .Layer(1)
                              .BestSize(600, 140)
                              .MinSize(100, 80));
  m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Modules").CenterPane());
  // Panes added to the manager, the toolbars included, are laid out only by this call.
  m_aui.Update();
  BindCommands();
  m_closeGuard = std::make_unique<qrv::CloseWhenFree>(*this);
  m_whenLost = std::make_unique<qrv::OnWindowLost>(*this, [this] { Close(true); });
  Centre();

  if (FrameHooks().onCreated) FrameHooks().onCreated(*this);
}

CMainFrame::~CMainFrame() {
  // The lost-window guard goes first, as its callback closes the frame, which the close guard has
  // a part in. UnInit must follow while the frame still exists, because wx has the manager's event
  // handler hooked into it.
  m_whenLost.reset();
  m_closeGuard.reset();
  m_aui.UnInit();
  // The frame's Zentlink goes with it; module libraries outlive the frame.
  comm::ReleaseLibrary(m_zentlink.library);
}

// An id other than the two link panes writes to field 0, the message pane. Without a status bar
// the text is dropped.
void CMainFrame::SetStatusPane(int paneId, const wxString& text) {
  int field = paneId == ID_PANE_LINK_TYPE ? 1 : paneId == ID_PANE_LINK_TARGET ? 2 : 0;
  if (GetStatusBar()) SetStatusText(text, field);
}

void CMainFrame::CreateStatusPanes() {
  CreateStatusBar(3, wxSTB_DEFAULT_STYLE, ID_VIEW_STATUS_BAR);
  const wxString type = wxString::FromUTF8(HostString(IDS_PANE_LINK_TYPE));
  const wxString target = wxString::FromUTF8(HostString(IDS_PANE_LINK_TARGET));
  // The initial texts size the two link panes.
  int widths[3] = {-1, GetTextExtent(type).GetWidth() + 16, GetTextExtent(target).GetWidth() + 16};
  // Width -1 gives the message pane what the link panes leave. A link text 60 pixels wide gets a
  // 76-pixel pane, and SetStatusPane does not widen it for a longer text later.
  GetStatusBar()->SetStatusWidths(3, widths);
  SetStatusText(type, 1);
  SetStatusText(target, 2);
}

// Counts each request, even when the window is already in front. A minimised window is restored
// before it is raised.
void CMainFrame::BringToFront() {
  ++m_raiseCount;
  if (IsIconized()) Iconize(false);
  Show(true);
  Raise();
}

}  // namespace qrv::host
