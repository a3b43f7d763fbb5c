#include "host/core/host_strings.h"

#include <map>

namespace qrv::host {
namespace {

const std::map<int, std::string>& EnglishTable() {
  static const std::map<int, std::string> table = {
      {IDS_TIME, "Time"},
      {IDS_DESCRIPTION, "Description"},
      {IDS_NETWORK_TYPE, "Network Type"},
      {IDS_ETHERNET, "Ethernet"},
      {IDS_COMMUNICATION_CARD, "Communication Card"},
      {IDS_BLX, "BLX"},
      {IDS_PANE_LINK_TYPE, "Ethernet    "},
      {IDS_PANE_LINK_TARGET, "255.255.255.255    "},
      {IDS_APP_NAME, "Quorvin"},
      {500, "Please restart Quorvin to enable the language setting."},
      {514, "Save changes to file?"},
      {516, "The file is invalid! The project file has been modified!"},
  };
  return table;
}

HostStringOverride& Override() {
  static HostStringOverride lookup;
  return lookup;
}

}  // namespace

std::string HostString(int id) {
  if (Override()) {
    if (auto text = Override()(id)) return *text;
  }
  const auto& table = EnglishTable();
  auto it = table.find(id);
  return it == table.end() ? std::string() : it->second;
}

void SetHostStringOverride(HostStringOverride lookup) { Override() = std::move(lookup); }

}  // namespace qrv::host
