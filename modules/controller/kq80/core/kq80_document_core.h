// The KQ-80 document core: the framework's search, reads and writes with
// two rules of its own. A host project keeps no KQ-80 nodes (a search
// refills the table), and Basic at the template position stores its values
// in that node's record instead of writing to a device.
#pragma once

#include "modules/framework/core/document/module_document_core.h"

namespace kq80 {

// Basic's Apply at the template position: what was entered stays in the
// template's own record, without a change mask, and nothing goes to a
// device. True when it applied (the page writes nothing).
bool KeepsBasicAtTemplate(fw::ModuleDocumentCore& doc, const fw::SettingsPage& page);

class DocumentCore : public fw::ModuleDocumentCore {
 public:
  DocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services);

  // 10901 and 10902 move nothing through the host's buffer.
  bool OnCommand(int commandId) override;
  // Stores nothing; a load leaves the table as it is, every node unselected
  // and present.
  bool Serialize(platform::ArchiveWriter& ar) const override;
  bool Serialize(platform::ArchiveReader& ar) override;

  // Basic at the template position is kept there and skips the write.
  fw::PageWrite DecidePageWrite(const fw::SettingsPage& page) override;
};

}  // namespace kq80
