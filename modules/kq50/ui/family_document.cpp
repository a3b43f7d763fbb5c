/*
 * Passes no serial framing to the core, so that constructor argument keeps its null default.
 */
#include "modules/kq50/ui/family_document.h"

#include "modules/kq50/core/family_document_core.h"

namespace kq50 {

std::unique_ptr<fw::ModuleDocumentCore> FamilyDocument::MakeCore(fw::DocumentServices services) {
  return std::make_unique<FamilyDocumentCore>(Profile(), std::move(services));
}

}  // namespace kq50
