#include "brellix/core/transfer/controller_transfers.h"

#include "brellix/core/brellix_doc.h"

namespace blx {

namespace {
std::unique_ptr<ControllerLink> LinkOf(CBrellixDoc& doc) { return std::make_unique<RavlinkControllerLink>(doc.Link()); }
}  // namespace

ControllerTransfers::ControllerTransfers(CBrellixDoc& doc) : m_ownLink(LinkOf(doc)), m_route(doc, *m_ownLink) {}

ControllerTransfers::ControllerTransfers(CBrellixDoc& doc, ControllerLink& link) : m_route(doc, link) {}

}  // namespace blx
