#include "fuzz/support/kq20_document.h"

#include <memory>

#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_protocol.h"

namespace fuzz {

FakeDocument::Factory Kq20DocumentFactory() {
  return [](fw::DocumentServices services) {
    return std::make_unique<fw::ModuleDocumentCore>(
        kq20::Profile(), services,
        [](const fw::ModuleProfile& p, fw::NodeTable& n, fw::ProtocolServices s) {
          return std::make_unique<kq20::CKQ20Protocol>(p, n, s);
        });
  };
}

}  // namespace fuzz
