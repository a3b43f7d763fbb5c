// The family's document: the framework's document on its own CRavlink link
// with the family's document core.
#pragma once

#include <memory>

#include "modules/framework/ui/ravlink_module_document.h"
#include "modules/controller/core/family_document_core.h"
#include "modules/controller/core/run_status.h"

namespace ctl {

class FamilyDocument : public fw::ui::RavlinkModuleDocument {
 public:
  using RavlinkModuleDocument::RavlinkModuleDocument;
  ~FamilyDocument() override;

 protected:
  std::unique_ptr<fw::ModuleDocumentCore> MakeCore(fw::DocumentServices services) override;
  // The document's own CRavlink, its serial side through the controller's registers.
  std::unique_ptr<fw::DeviceLink> MakeLink() override;
  // The family's core on the document's link; a controller with rules of
  // its own makes its own.
  virtual std::unique_ptr<FamilyDocumentCore> MakeFamilyCore(fw::DocumentServices services,
                                                             const fw::LinkFraming* serialFraming,
                                                             RunStatusPort* runStatus);

 private:
  // The run-status read on the link's CRavlink; made with the core.
  std::unique_ptr<RunStatusPort> m_runStatus;
};

}  // namespace ctl
