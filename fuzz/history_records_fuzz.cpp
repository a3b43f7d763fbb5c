// A port history area of any content (6-byte head, then up to 2048 record
// bytes): the decoder never reads past the area, and every frame it gives
// lies inside the record bytes.
#include <algorithm>

#include "brellix/core/views/history_views.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  blx::HistoryArea area;
  const std::size_t head = std::min(size, area.head.size());
  std::copy(data, data + head, area.head.begin());
  const std::size_t body = std::min(size - head, area.data.size());
  std::copy(data + head, data + head + body, area.data.begin());
  bool tooMany = false;
  const auto frames = blx::views::DecodeHistory(area, &tooMany);
  std::size_t bytes = 0;
  for (const auto& frame : frames) {
    FUZZ_CHECK(!frame.bytes.empty());
    bytes += frame.bytes.size() + 2;
  }
  FUZZ_CHECK(bytes <= area.data.size());
  FUZZ_CHECK(frames.size() <= blx::views::kMaxHistoryFrames);
  FUZZ_CHECK(!tooMany || frames.empty());
  return 0;
}
