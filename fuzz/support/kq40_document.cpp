// The module targets on KQ-40: the whole input goes to its document.
#include "fuzz/support/framework_fakes.h"

namespace fuzz {

FakeDocument& DocumentForInput(const std::uint8_t**, std::size_t*) { return SharedDocument(); }

}  // namespace fuzz
