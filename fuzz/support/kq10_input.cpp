// The module targets on KQ-10: the whole input goes to a document of its
// profile and protocol (its acceptance rules and write statuses).
#include "fuzz/support/kq10_document.h"
#include "fuzz/support/temp_files.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) {
  static FakeDocument d(TempFolder() + "/Config-kq10", Kq10DocumentFactory());
  d.Reset();
  return d;
}

}  // namespace fuzz
