#include "brellix/core/transfer/project_routes.h"

#include "brellix/core/transfer_project.h"

namespace blx {

ProjectRoutes::ProjectRoutes(const TransferProject& project, TransferRoutes& routes)
    : m_routes(routes), m_managerLink(project.link), m_manager(project, m_managerLink), m_controllerLink(project.link),
      m_controller(project, m_controllerLink) {
  m_routes.AttachPlc(&m_controller);
  m_routes.AttachManager(&m_manager);
}

// A holder that outlives the project answers as a route not attached.
ProjectRoutes::~ProjectRoutes() {
  m_routes.AttachPlc(nullptr);
  m_routes.AttachManager(nullptr);
}

}  // namespace blx
