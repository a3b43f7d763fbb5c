/*
 * Defers building the core until FakeDocument hands over its services; the third argument makes
 * the core use CKQ20Protocol.
 */
#include "fuzz/support/kq20_document.h"

#include <memory>

#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_protocol.h"

namespace fuzz {

FakeDocument::Factory Kq20DocumentFactory() {
  return [](fw::DocumentServices services) {
    return std::make_unique<fw::ModuleDocumentCore>(kq20::Profile(), services,
                                                    fw::MakeProtocolOf<kq20::CKQ20Protocol>);
  };
}

}  // namespace fuzz
