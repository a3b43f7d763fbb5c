// The local network adapters the user can pick for an Ethernet link: their
// description (the interface name) and first IPv4 address as dotted text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/link_settings.h"

namespace qrv::host {

struct NetworkAdapter {
  std::string description;
  std::string address;
};

// Up interfaces with an IPv4 address whose hardware type is Ethernet (wired
// and wireless report the same type), loopback and Bluetooth ones left out,
// in the system's order. With QRV_LIST_LOOPBACK_WHEN_ALONE=1 in the
// environment (the demo's setting) a system whose only adapter is the
// loopback one lists that one.
std::vector<NetworkAdapter> ListNetworkAdapters();

// Tests replace the system's list; an empty function restores it.
using AdapterSource = std::function<std::vector<NetworkAdapter>()>;
void SetAdapterSourceForTesting(AdapterSource source);

// NetInterface falls back to 0 when it names no adapter; HostIPAddr becomes
// that adapter's address, or broadcast when there is none.
void SelectHostAdapter(LinkSettings& settings, const std::vector<NetworkAdapter>& adapters);

}  // namespace qrv::host
