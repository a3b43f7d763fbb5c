// The family's document core: the framework's, with the link type the
// document was created on (KQ-50 refuses to search when it was serial) and
// the family's protocol rules.
#pragma once

#include "modules/framework/core/document/module_document_core.h"

namespace kq50 {

class FamilyDocumentCore : public fw::ModuleDocumentCore {
 public:
  FamilyDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                     const fw::LinkFraming* serialFraming = nullptr);

  void SearchModules() override;

  // CRavlink::GetCommType as the document saw it when it was made.
  int LinkTypeAtConstruction() const { return m_linkTypeAtConstruction; }

 private:
  int m_linkTypeAtConstruction;
};

}  // namespace kq50
