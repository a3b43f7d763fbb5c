// The manager route's judgement of a reply, fed arbitrary frames: the input
// is the number of words a read asks (its first byte, 1 to 8), then the
// frames the module sends, each a 16-bit big-endian length and the bytes,
// one per RecvCommMan call. A read takes a frame only when it answers the
// request (the read tag, rack 2, slot 5, a byte count of 4 or 4 plus the
// words) and then copies exactly the words asked; a failed read writes
// nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "brellix/core/transfer/manager_exchange.h"
#include "fuzz/support/check.h"
#include "fuzz/support/manager_replay_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t words = 1 + data[0] % 8;
  fuzz::ManagerReplayLink link(data + 1, size - 1);
  // Three polls: a frame that answers another request is passed over.
  blx::ManagerExchange ex(link, {9, 0x7F000001u, 502, 3, 100}, nullptr, nullptr);
  std::uint8_t out[16];
  std::memset(out, 0xA5, sizeof out);
  const bool read = ex.Read({1, 3, 2, 5}, 4, 0x101, words, out);
  if (read) {
    const std::vector<std::uint8_t>& f = link.last;
    FUZZ_CHECK(f.size() >= 9 + 2 * words);
    FUZZ_CHECK(f[1] == 0x42 && f[2] == 0x54 && f[5] == 2 && f[6] == 5);
    const std::size_t count = static_cast<std::size_t>(f[3] << 8 | f[4]);
    FUZZ_CHECK(count == 4 || count == 4 + 2 * words);
    FUZZ_CHECK(std::memcmp(out, f.data() + 9, 2 * words) == 0);
    for (std::size_t i = 2 * words; i < sizeof out; ++i) FUZZ_CHECK(out[i] == 0xA5);
  } else {
    for (std::uint8_t b : out) FUZZ_CHECK(b == 0xA5);
  }
  return 0;
}
