/*
 * Assembles a family controller's document from a tunnel link, a run-status port on that link and
 * a core that works with both. The port is owned here and only lent to the core as a plain
 * pointer.
 */
#include "modules/controller/ui/family_document.h"

#include "modules/framework/core/links/ravlink_device_link.h"
#include "modules/controller/core/family_protocol.h"
#include "modules/controller/core/ravlink/ravlink_run_status_port.h"
#include "modules/controller/core/ravlink/tunnel_device_link.h"

namespace ctl {

FamilyDocument::~FamilyDocument() = default;

// The port has to exist before the core, which receives its address. It is made only for a
// RavlinkDeviceLink; with another kind of link, a first call passes null.
std::unique_ptr<fw::ModuleDocumentCore> FamilyDocument::MakeCore(fw::DocumentServices services) {
  // The link is the document's own CRavlink link (RavlinkModuleDocument).
  if (auto* link = dynamic_cast<fw::RavlinkDeviceLink*>(&services.link))
    m_runStatus = std::make_unique<RavlinkRunStatusPort>(link->Ravlink());
  return MakeFamilyCore(std::move(services), &RegisterTunnelFraming(), m_runStatus.get());
}

std::unique_ptr<FamilyDocumentCore> FamilyDocument::MakeFamilyCore(fw::DocumentServices services,
                                                                   const fw::LinkFraming* serialFraming,
                                                                   RunStatusPort* runStatus) {
  return std::make_unique<FamilyDocumentCore>(Profile(), std::move(services), serialFraming, runStatus);
}

std::unique_ptr<fw::DeviceLink> FamilyDocument::MakeLink() {
  return std::make_unique<TunnelDeviceLink>(Profile());
}

}  // namespace ctl
