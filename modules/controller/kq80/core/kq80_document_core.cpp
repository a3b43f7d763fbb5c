#include "modules/controller/kq80/core/kq80_document_core.h"

#include <algorithm>

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/controller/kq80/core/kq80_profile.h"

namespace kq80 {

DocumentCore::DocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services)
    : ModuleDocumentCore(profile, std::move(services)) {}

bool DocumentCore::OnCommand(int commandId) {
  switch (commandId) {
    case qrv::ID_MODULE_LOAD_STATE:
      MarkNodesPresent();
      return true;
    case qrv::ID_MODULE_STORE_STATE: {
      // An empty item: a project reopened later holds nothing to load.
      static const std::uint8_t kNone = 0;
      Services().state.Set(&kNone, 0);
      MarkNodesPresent();
      return true;
    }
    default:
      return ModuleDocumentCore::OnCommand(commandId);
  }
}

bool DocumentCore::Serialize(platform::ArchiveWriter&) const { return true; }

bool DocumentCore::Serialize(platform::ArchiveReader&) {
  MarkNodesPresent();
  return true;
}

bool KeepsBasicAtTemplate(fw::ModuleDocumentCore& doc, const fw::SettingsPage& page) {
  if (doc.Nodes().CurrentIndex() != kTemplatePosition || page.DialogId() != IDD_BASIC) return false;
  // The template is no device. Security sends no password there by itself.
  fw::NodeRecord* node = doc.Nodes().Current();
  auto work = doc.Protocol().WorkRecord().Block(0);
  if (node) {
    auto held = node->Block(0);
    std::copy(work.begin(), work.end(), held.begin());
    std::fill(held.begin(), held.begin() + 4, 0);
  }
  return true;
}

fw::PageWrite DocumentCore::DecidePageWrite(const fw::SettingsPage& page) {
  return KeepsBasicAtTemplate(*this, page) ? fw::PageWrite::Skip : fw::PageWrite::Write;
}

}  // namespace kq80
