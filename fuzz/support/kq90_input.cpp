// The module state target on KQ-90: the whole input goes to a KQ-90
// document core (its 108-byte records).
#include "fuzz/support/kq90_document.h"
#include "fuzz/support/temp_files.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) {
  static FakeDocument d(TempFolder() + "/Config-kq90", Kq90DocumentFactory());
  d.Reset();
  return d;
}

}  // namespace fuzz
