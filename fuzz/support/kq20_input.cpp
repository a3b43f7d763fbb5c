// The module targets on KQ-20: the whole input goes to a document of its
// profile and protocol (its six blocks, the escaped alarm block on a serial
// link, its write statuses).
#include "fuzz/support/kq20_document.h"
#include "fuzz/support/temp_files.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) {
  static FakeDocument d(TempFolder() + "/Config-kq20", Kq20DocumentFactory());
  d.Reset();
  return d;
}

}  // namespace fuzz
