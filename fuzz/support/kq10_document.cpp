/*
 * Returns a factory rather than a document: FakeDocument calls it while being constructed, handing
 * over its fakes, and keeps the core.
 */
#include "fuzz/support/kq10_document.h"

#include <memory>

#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_protocol.h"

namespace fuzz {

FakeDocument::Factory Kq10DocumentFactory() {
  return [](fw::DocumentServices services) {
    return std::make_unique<fw::ModuleDocumentCore>(kq10::Profile(), services,
                                                    fw::MakeProtocolOf<kq10::CKQ10Protocol>);
  };
}

}  // namespace fuzz
