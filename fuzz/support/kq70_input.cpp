// The module targets on KQ-70: the whole input goes to a document of its
// profile (its replies, its host project form).
#include "fuzz/support/kq70_document.h"
#include "fuzz/support/temp_files.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) {
  static FakeDocument d(TempFolder() + "/Config-kq70", Kq70DocumentFactory());
  d.Reset();
  return d;
}

}  // namespace fuzz
