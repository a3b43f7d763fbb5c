// The family's document: the framework's document on its own CRavlink link
// with the family's document core.
#pragma once

#include "modules/framework/ui/ravlink_module_document.h"

namespace kq50 {

class FamilyDocument : public fw::ui::RavlinkModuleDocument {
 public:
  using RavlinkModuleDocument::RavlinkModuleDocument;

 protected:
  std::unique_ptr<fw::ModuleDocumentCore> MakeCore(fw::DocumentServices services) override;
};

}  // namespace kq50
