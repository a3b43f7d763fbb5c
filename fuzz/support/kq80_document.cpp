// The module protocol target on KQ-80: its two blocks with their shortest
// replies, a search of five passes, serial replies framed with SLIP.
#include <memory>

#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/controller/kq80/core/kq80_document_core.h"
#include "modules/controller/kq80/core/kq80_profile.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) {
  static FakeDocument d(TempFolder() + "/Config-kq80", [](fw::DocumentServices services) {
    return std::make_unique<kq80::DocumentCore>(kq80::Profile(), services);
  });
  d.Reset();
  return d;
}

}  // namespace fuzz
