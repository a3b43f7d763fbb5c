/*
 * Lets FakeDocument build a TemplateDocumentCore on its own fakes; only the profile is fixed here.
 */
#include "fuzz/support/kq70_document.h"

#include <memory>

#include "modules/controller/core/template_document_core.h"
#include "modules/controller/kq70/core/kq70_profile.h"

namespace fuzz {

FakeDocument::Factory Kq70DocumentFactory() {
  return [](fw::DocumentServices services) {
    return std::make_unique<ctl::TemplateDocumentCore>(kq70::Profile(), services);
  };
}

}  // namespace fuzz
