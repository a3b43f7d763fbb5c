#include "modules/kq50/core/family_document_core.h"

#include "modules/kq50/core/family_profile.h"
#include "modules/kq50/core/family_protocol.h"

namespace kq50 {

FamilyDocumentCore::FamilyDocumentCore(const fw::ModuleProfile& profile,
                                       fw::DocumentServices services,
                                       const fw::LinkFraming* serialFraming)
    : fw::ModuleDocumentCore(
          profile, services,
          [serialFraming](const fw::ModuleProfile& p, fw::NodeTable& nodes, fw::ProtocolServices s) {
            return std::make_unique<FamilyProtocol>(p, nodes, s, serialFraming);
          }),
      m_linkTypeAtConstruction(services.link.GetCommType()) {}

void FamilyDocumentCore::SearchModules() {
  if (RefusesSerialSearch(Profile()) && m_linkTypeAtConstruction == fw::kLinkSerial) {
    // Decided by the link the document was made on, whatever the host's
    // settings say now; nothing is sorted and no address list written.
    Nodes().Clear();
    const std::string text = NoSerialSearchText(Profile());
    Services().ui.MessageBox(IDS_NO_SERIAL_SEARCH, text);
    Services().host.AppendOutput(text);
    return;
  }
  fw::ModuleDocumentCore::SearchModules();
}

}  // namespace kq50
