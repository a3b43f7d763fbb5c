// The texts of the status bar's link panes (15000 link type, 15001 target).
#pragma once

#include <string>

#include "host/core/link_settings.h"

namespace qrv::host {

struct LinkStatusTexts {
  std::string linkType;    // pane 15000
  std::string linkTarget;  // pane 15001
};

// toolStart: the host was started by another tool, which names the device
// itself, so an Ethernet target is left blank.
LinkStatusTexts MakeLinkStatusTexts(const LinkSettings& settings, bool toolStart);

}  // namespace qrv::host
