// The document core of the family's Ethernet modules (KQ-70, KQ-80): the
// framework's, with Basic at the template position kept in that node's
// record instead of written to a device.
#pragma once

#include "modules/framework/core/document/module_document_core.h"

namespace ctl {

class TemplateDocumentCore : public fw::ModuleDocumentCore {
 public:
  TemplateDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services)
      : ModuleDocumentCore(profile, std::move(services)) {}

  // Basic's Apply at the template position: what was entered stays in the
  // template's own record, without a change mask, and nothing goes to a
  // device (the template is no device; Security sends no password there by
  // itself).
  fw::PageWrite DecidePageWrite(const fw::SettingsPage& page) override;
};

}  // namespace ctl
