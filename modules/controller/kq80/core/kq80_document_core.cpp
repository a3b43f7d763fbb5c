/*
 * Answers the host's load and store commands without moving node data and leaves other commands to
 * the family core. Both Serialize overloads report success without touching the archive.
 */
#include "modules/controller/kq80/core/kq80_document_core.h"

namespace kq80 {

DocumentCore::DocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services)
    : TemplateDocumentCore(profile, std::move(services)) {}

bool DocumentCore::OnCommand(int commandId) {
  switch (commandId) {
    case qrv::ID_MODULE_LOAD_STATE:
      MarkNodesPresent();
      return true;
    case qrv::ID_MODULE_STORE_STATE: {
      // An empty item: a project reopened later holds nothing to load.
      static const std::uint8_t kNone = 0;
      // Length 0 makes the item empty; kNone only supplies a valid address.
      Services().state.Set(&kNone, 0);
      MarkNodesPresent();
      return true;
    }
    default:
      return TemplateDocumentCore::OnCommand(commandId);
  }
}

bool DocumentCore::Serialize(platform::ArchiveWriter&) const { return true; }

bool DocumentCore::Serialize(platform::ArchiveReader&) {
  MarkNodesPresent();
  return true;
}

}  // namespace kq80
