#include "modules/controller/kq50/core/kq50_document_core.h"

namespace kq50 {

std::string NoSerialSearchText(const fw::ModuleProfile& profile) {
  return profile.name + " does not support RS-232 search";
}

void DocumentCore::SearchModules() {
  if (LinkTypeAtConstruction() == fw::kLinkSerial) {
    // Decided by the link the document was made on, whatever the host's
    // settings say now; nothing is sorted and no address list written.
    Nodes().Clear();
    const std::string text = NoSerialSearchText(Profile());
    Services().ui.MessageBox(IDS_NO_SERIAL_SEARCH, text);
    Services().host.AppendOutput(text);
    return;
  }
  FamilyDocumentCore::SearchModules();
}

}  // namespace kq50
