#include "host/core/adapter_list.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace qrv::host {
namespace {

AdapterSource& AdapterOverride() {
  static AdapterSource source;
  return source;
}

// ARPHRD type of each interface as the system's list gives it (its link-layer
// entries), which holds in any network namespace.
std::map<std::string, int> LinkLayerTypes(const ifaddrs* list) {
  std::map<std::string, int> types;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
    types[it->ifa_name] = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr)->sll_hatype;
  }
  return types;
}

// ARPHRD type from the list, else from sysfs; -1 when neither tells.
int HardwareType(const std::map<std::string, int>& types, const std::string& name) {
  if (auto it = types.find(name); it != types.end()) return it->second;
  std::ifstream in("/sys/class/net/" + name + "/type");
  int type = -1;
  if (!(in >> type)) return -1;
  return type;
}

bool IsWireless(const std::string& name) {
  std::ifstream in("/sys/class/net/" + name + "/wireless");
  return in.good() || std::ifstream("/sys/class/net/" + name + "/phy80211").good();
}

bool IsBluetooth(const std::string& name) {
  // Bluetooth PAN interfaces report the Ethernet type; their names say what they are.
  return name.rfind("bnep", 0) == 0 || name.find("Bluetooth") != std::string::npos;
}

// The demo's setting: a machine (or network namespace) whose only adapter is
// the loopback one lists it, so an Ethernet link to simulated devices on
// this machine can be set up.
bool LoopbackWhenAlone() {
  const char* value = std::getenv("QRV_LIST_LOOPBACK_WHEN_ALONE");
  return value && *value && std::string(value) != "0";
}

std::vector<NetworkAdapter> SystemAdapters() {
  std::vector<NetworkAdapter> adapters;
  std::vector<NetworkAdapter> loopback;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    std::printf("GetAdaptersInfo failed with error: %d\n", errno);
    return adapters;
  }
  const std::map<std::string, int> types = LinkLayerTypes(list);
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
    if (!(it->ifa_flags & IFF_UP)) continue;
    const std::string name = it->ifa_name;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr, text, sizeof text);
    if (it->ifa_flags & IFF_LOOPBACK) {
      if (loopback.empty()) loopback.push_back({name, text});
      continue;
    }
    if (IsBluetooth(name)) continue;
    if (HardwareType(types, name) != ARPHRD_ETHER && !IsWireless(name)) continue;
    bool listed = false;  // first IPv4 address of each interface only
    for (const auto& a : adapters) listed = listed || a.description == name;
    if (listed) continue;
    adapters.push_back({name, text});
  }
  freeifaddrs(list);
  if (adapters.empty() && LoopbackWhenAlone()) return loopback;
  return adapters;
}

}  // namespace

std::vector<NetworkAdapter> ListNetworkAdapters() {
  return AdapterOverride() ? AdapterOverride()() : SystemAdapters();
}

void SetAdapterSourceForTesting(AdapterSource source) { AdapterOverride() = std::move(source); }

void SelectHostAdapter(LinkSettings& s, const std::vector<NetworkAdapter>& adapters) {
  if (s.NetInterface < 0 || s.NetInterface >= static_cast<int>(adapters.size())) s.NetInterface = 0;
  s.HostIPAddr = adapters.empty() ? kBroadcastAddress
                                  : ParseIPv4OrZero(adapters[s.NetInterface].address);
}

}  // namespace qrv::host
