// The main frame's link: its LinkSettings and adapter list, and the hooks
// that run the search commands, the Communication Setting dialog and the
// status panes on the frame.
#pragma once

#include <vector>

#include "host/core/adapter_list.h"
#include "host/core/link_settings.h"

namespace qrv::host {

class CMainFrame;

struct FrameLink {
  LinkSettings settings;
  std::vector<NetworkAdapter> adapters;
};

// The one frame's link state.
FrameLink& MainFrameLink();

// RefreshAdapterList, then ApplyCommSettings: adapter choice, both libraries, status panes.
void ApplyCommSettings(CMainFrame& frame);
void RefreshStatusPanes(CMainFrame& frame);

}  // namespace qrv::host
