/*
 * Picks the two status pane texts from the link type, reading just the settings that matter for
 * that type.
 */
#include "host/core/link_status.h"

namespace qrv::host {

LinkStatusTexts MakeLinkStatusTexts(const LinkSettings& s, bool toolStart) {
  switch (s.CommType) {
    case kLinkSerial:
      return {"RS-232", "COM" + std::to_string(s.ComPortNum)};
    case kLinkEthernet:
      // Broadcast is tested before toolStart, so it is shown even when another tool started the
      // host.
      if (s.IPAddress == kBroadcastAddress) return {"Ethernet", "BROADCAST"};
      return {"Ethernet", toolStart ? std::string() : FormatIPv4(s.IPAddress)};
    case kLinkManager: {
      // An interface number outside the three known ones leaves the target empty; interface 2 with
      // COM 3 gives "[USB: COM3]".
      std::string target;
      if (s.TalvexInter == kManagerRs232) target = "[RS232: COM" + std::to_string(s.TalvexCOM) + "]";
      if (s.TalvexInter == kManagerUsb) target = "[USB: COM" + std::to_string(s.TalvexCOM) + "]";
      if (s.TalvexInter == kManagerEthernet) target = "[Ethernet]";
      return {"Driver" + std::to_string(s.TalvexDrv), target};
    }
    // An unknown link type blanks both panes.
    default:
      return {};
  }
}

}  // namespace qrv::host
