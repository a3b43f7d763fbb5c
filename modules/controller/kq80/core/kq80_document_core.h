// The KQ-80 document core: the family's Ethernet module core, whose host
// project keeps no KQ-80 nodes (a search refills the table).
#pragma once

#include "modules/controller/core/template_document_core.h"

namespace kq80 {

class DocumentCore : public ctl::TemplateDocumentCore {
 public:
  DocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services);

  // 10901 and 10902 move nothing through the host's buffer.
  bool OnCommand(int commandId) override;
  // Stores nothing; a load leaves the table as it is, every node unselected
  // and present.
  bool Serialize(platform::ArchiveWriter& ar) const override;
  bool Serialize(platform::ArchiveReader& ar) override;
};

}  // namespace kq80
