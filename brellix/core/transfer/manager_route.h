// The manager route of the transfers (controller series 1 and 2): a BLX
// module in a rack is reached through the communication manager.
#pragma once

#include <cstdint>

#include "brellix/core/transfer/manager_exchange.h"
#include "brellix/core/transfer/manager_link.h"
#include "brellix/core/transfer_project.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

class ManagerRoute : public ManagerRoutines {
 public:
  // link is the document's CRavlink, or a stand-in.
  ManagerRoute(const TransferProject& project, ManagerLink& link) : m_project(project), m_link(link) {}

  // The routines of the route, as transfer_routines.h lists them.
  BLX_MANAGER_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)

 private:
  ManagerExchange MakeExchange();
  int DownloadGroupLists(const ManagerTarget& to, int groupList, bool resend);
  bool ReadStatus(const ManagerTarget& to, std::uint32_t address, std::size_t words);

  TransferProject m_project;
  ManagerLink& m_link;
};

}  // namespace blx
