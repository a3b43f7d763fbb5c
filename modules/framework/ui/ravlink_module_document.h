// The module document of a module that binds no communication library:
// every exchange goes through the document's own CRavlink object, whose
// settings are the ones the host set for the whole process.
#pragma once

#include "modules/framework/ui/module_document.h"

namespace fw::ui {

class RavlinkModuleDocument : public ModuleDocument {
 public:
  using ModuleDocument::ModuleDocument;

 protected:
  std::unique_ptr<fw::DeviceLink> MakeLink() override;
};

// The whole document of such a module with a core of its own (KQ-70,
// KQ-80): the module's profile and the core made with it.
template <typename ModuleCore, const ModuleProfile& (*ProfileOf)()>
class RavlinkCoreDocument : public RavlinkModuleDocument {
 public:
  RavlinkCoreDocument() : RavlinkModuleDocument(ProfileOf()) {}

 protected:
  std::unique_ptr<ModuleDocumentCore> MakeCore(DocumentServices services) override {
    return std::make_unique<ModuleCore>(ProfileOf(), std::move(services));
  }
};

}  // namespace fw::ui
