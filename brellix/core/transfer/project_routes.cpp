#include "brellix/core/transfer/project_routes.h"

#include "brellix/core/transfer_project.h"

namespace blx {

ProjectRoutes::ProjectRoutes(const TransferProject& project, TransferRoutes& routes)
    : m_routes(routes), m_managerLink(project.link), m_manager(project, m_managerLink), m_controllerLink(project.link),
      m_controller(project, m_controllerLink) {
  m_routes.AttachPlc(&m_controller);
  m_routes.AttachManager(&m_manager);
}

// A holder that outlives the project answers as a route not attached; one
// that other routes took over by now keeps them.
ProjectRoutes::~ProjectRoutes() {
  if (&m_routes.Plc() == &m_controller) m_routes.AttachPlc(nullptr);
  if (&m_routes.Manager() == &m_manager) m_routes.AttachManager(nullptr);
}

}  // namespace blx
