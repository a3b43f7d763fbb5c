/*
 * Sets up the controller route over a link that this object creates and owns, or over one the
 * caller lends and must keep alive as long.
 */
#include "brellix/core/transfer/controller_transfers.h"

#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
std::unique_ptr<ControllerLink> LinkOf(const TransferProject& project) {
  return std::make_unique<RavlinkControllerLink>(project.link);
}
}  // namespace

ControllerTransfers::ControllerTransfers(const TransferProject& project)
    : m_ownLink(LinkOf(project)), m_route(project, *m_ownLink) {}

ControllerTransfers::ControllerTransfers(const TransferProject& project, ControllerLink& link)
    : m_route(project, link) {}

}  // namespace blx
