// Window > Tile on the tabbed module windows.
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>

#include "host/ui/main_frame.h"

namespace qrv::host {
namespace {

// Below this the windows left in the tabs show no more than a strip, and GTK
// lays their scroll bars out in negative room.
constexpr int kLeastViewHeight = 100;

// The size the tab control asks for the window it splits off (its own rule,
// read rather than repeated here).
struct SplitProbe : wxAuiNotebook {
  static wxSize NewSplitSize(wxAuiNotebook& tabs) {
    return (tabs.*(&SplitProbe::CalculateNewSplitSize))();
  }
};

// Each split takes its room from the centre pane, which holds the windows
// still in the tabs.
bool SplitLeavesRoom(wxAuiNotebook& tabs, wxOrientation orient) {
  // The manager is the tab control's own; only read here.
  auto& manager = const_cast<wxAuiManager&>(tabs.GetAuiManager());
  const wxAuiPaneInfo* centre = nullptr;
  const wxAuiPaneInfoArray& panes = manager.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount() && !centre; ++i) {
    if (panes.Item(i).dock_direction == wxAUI_DOCK_CENTER && panes.Item(i).IsShown()) centre = &panes.Item(i);
  }
  if (!centre) return false;
  const bool stacked = orient == wxHORIZONTAL;
  const int have = stacked ? centre->rect.height : centre->rect.width;
  const wxSize split = SplitProbe::NewSplitSize(tabs);
  const int sash = manager.GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int left = have - (stacked ? split.y : split.x) - sash;
  return left >= tabs.GetTabCtrlHeight() + kLeastViewHeight;
}

}  // namespace

void CMainFrame::Tile(wxOrientation orient) {
  wxAuiMDIClientWindow* client = GetClientWindow();
  if (!client || client->GetSelection() == wxNOT_FOUND) return;
  if (!SplitLeavesRoom(*client, orient)) return;
  MainFrameBase::Tile(orient);
}

}  // namespace qrv::host
