// The KQ-50 document core: the family's, refusing a search when the
// document was created on a serial link (string 999).
#pragma once

#include <string>

#include "modules/controller/core/family_document_core.h"

namespace kq50 {

inline constexpr int IDS_NO_SERIAL_SEARCH = 999;

// "KQ-50 does not support RS-232 search"
std::string NoSerialSearchText(const fw::ModuleProfile& profile);

class DocumentCore : public ctl::FamilyDocumentCore {
 public:
  using FamilyDocumentCore::FamilyDocumentCore;

  void SearchModules() override;
};

}  // namespace kq50
