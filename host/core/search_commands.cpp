/*
 * Runs the two search commands and decides when the link commands are enabled. Both commands first
 * settle the address in the caller's settings and pass it to the host, then share SearchAndNotify,
 * which prepares the host, searches, and notifies the modules only after a search that succeeded
 * and was not cancelled.
 */
#include "host/core/search_commands.h"

namespace qrv::host {

bool SaveCommConfReporting(const std::string& iniPath, const LinkSettings& settings,
                           SearchHost& host) {
  std::string error;
  if (SaveCommConf(iniPath, settings, &error)) return true;
  host.ShowMessage(error);
  return false;
}

bool SearchAndNotify(LinkSettings& settings, SearchTransport& transport, SearchCommandHost& host) {
  host.PrepareSearch();
  DeviceSearch search(transport, host);
  if (!search.SearchDevices(settings)) return false;
  // A Cancel ends the whole search: the modules opened so far stay, without
  // searches of their own.
  if (search.Cancelled()) return true;
  host.NotifyModulesAfterSearch();
  return true;
}

bool OnSearch(LinkSettings& settings, const std::string& iniPath, SearchTransport& transport,
              SearchCommandHost& host) {
  settings.IPAddress = kBroadcastAddress;
  host.SetRemoteAddress(kBroadcastAddress);
  // The result is not used: a failed save is shown, and the search still runs.
  SaveCommConfReporting(iniPath, settings, host);
  return SearchAndNotify(settings, transport, host);
}

bool OnIPSearch(LinkSettings& settings, const std::string& iniPath, bool toolStart,
                SearchTransport& transport, SearchCommandHost& host) {
  if (toolStart) {
    settings.IPAddress = host.ZentlinkRemoteAddress();
  } else {
    // Read into a separate object so that just the address is taken over and the caller's other
    // settings stay.
    LinkSettings stored;
    LoadCommConf(iniPath, stored);
    settings.IPAddress = stored.IPAddress;
  }
  host.SetRemoteAddress(settings.IPAddress);
  return SearchAndNotify(settings, transport, host);
}

LinkCommandState LinkCommandsEnabled(const LinkSettings& s, bool anyDocumentOpen) {
  LinkCommandState state;
  state.commSetting = !anyDocumentOpen;
  state.search = !anyDocumentOpen;
  // Needs a link other than serial and an address other than broadcast, which would search the
  // whole network.
  state.ipSearch = !anyDocumentOpen && s.CommType != kLinkSerial && s.IPAddress != kBroadcastAddress;
  return state;
}

}  // namespace qrv::host
