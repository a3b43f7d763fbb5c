// The KQ-70 document core: the framework's, its nodes kept in the host
// project; Basic at the template position as KQ-80 has it.
#pragma once

#include "modules/framework/core/document/module_document_core.h"

namespace kq70 {

class DocumentCore : public fw::ModuleDocumentCore {
 public:
  DocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services)
      : ModuleDocumentCore(profile, std::move(services)) {}

  // Basic at the template position is kept there and skips the write.
  fw::PageWrite DecidePageWrite(const fw::SettingsPage& page) override;
};

}  // namespace kq70
