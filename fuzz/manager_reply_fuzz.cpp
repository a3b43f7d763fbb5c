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

namespace {

class ReplayLink : public blx::ManagerLink {
 public:
  ReplayLink(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  int SendCommMan(int, int, std::uint32_t, int, const std::uint8_t*, int length) override { return length; }
  int RecvCommMan(int, int* status, std::uint8_t* buffer, int) override {
    if (m_at + 2 > m_size) {
      *status = 0;
      return 0;
    }
    std::size_t n = static_cast<std::size_t>(m_data[m_at] << 8 | m_data[m_at + 1]);
    m_at += 2;
    n = std::min({n, m_size - m_at, std::size_t{1500}});
    std::memcpy(buffer, m_data + m_at, n);
    last.assign(m_data + m_at, m_data + m_at + n);
    m_at += n;
    *status = 0x100;
    return static_cast<int>(n);
  }
  std::vector<std::uint8_t> last;  // the frame the last call gave

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t words = 1 + data[0] % 8;
  ReplayLink link(data + 1, size - 1);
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
