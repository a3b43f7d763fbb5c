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

}  // namespace fw::ui
