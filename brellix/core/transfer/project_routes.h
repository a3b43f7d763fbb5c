// Both routes of one project over the project's own CRavlink, attached to
// the holder its document's services name for as long as this lives. The
// program's project window and blxcli make one per document, after the
// document (the routes are built on its parts).
#pragma once

#include "brellix/core/transfer/controller_link.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/manager_link.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

struct TransferProject;

class ProjectRoutes {
 public:
  ProjectRoutes(const TransferProject& project, TransferRoutes& routes);
  ~ProjectRoutes();
  ProjectRoutes(const ProjectRoutes&) = delete;
  ProjectRoutes& operator=(const ProjectRoutes&) = delete;

 private:
  TransferRoutes& m_routes;
  RavlinkManagerLink m_managerLink;
  ManagerRoute m_manager;
  RavlinkControllerLink m_controllerLink;
  ControllerRoute m_controller;
};

}  // namespace blx
