// The Search and IP Search commands around DeviceSearch, and when the link
// commands are available.
#pragma once

#include <string>

#include "host/core/device_search.h"

namespace qrv::host {

// The frame's side of the commands, beyond what the search itself needs.
class SearchCommandHost : public SearchHost {
 public:
  // Before a search: close every document, empty the open lists, the device
  // tree and the output window, refresh the status panes.
  virtual void PrepareSearch() = 0;
  // 10900 to every open module (10903 first after a tool start).
  virtual void NotifyModulesAfterSearch() = 0;
  // The device address both communication libraries hand to the modules.
  virtual void SetRemoteAddress(std::uint32_t hostOrder) = 0;
  // Zentlink's device address (host order), which a tool start set.
  virtual std::uint32_t ZentlinkRemoteAddress() = 0;
};

bool SearchAndNotify(LinkSettings& settings, SearchTransport& transport, SearchCommandHost& host);

// Search the whole network: the broadcast address is stored in QRV.ini
// (a failed save is told in the output window) and searched.
bool OnSearch(LinkSettings& settings, const std::string& iniPath, SearchTransport& transport,
              SearchCommandHost& host);

// Search the one device address (the tool start's, else the stored one);
// nothing is saved.
bool OnIPSearch(LinkSettings& settings, const std::string& iniPath, bool toolStart,
                SearchTransport& transport, SearchCommandHost& host);

struct LinkCommandState {
  bool commSetting = true;  // 15300
  bool search = true;       // 15250
  bool ipSearch = true;     // 15251
};
LinkCommandState LinkCommandsEnabled(const LinkSettings& settings, bool anyDocumentOpen);

// Writes QRV.ini and tells the user in a box when that failed.
bool SaveCommConfReporting(const std::string& iniPath, const LinkSettings& settings,
                           SearchHost& host);

}  // namespace qrv::host
