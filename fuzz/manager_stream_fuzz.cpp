// Messages from the communication manager as a program's connection reads
// them: the bytes arrive in pieces of fuzzed sizes. Every message handed out
// is one that the encoder writes back byte for byte as it stood in the
// stream, its payload within the limit; after a refusal nothing stale stays.
//
// Input: one byte choosing the piece sizes, then the stream.
#include <algorithm>
#include <cstring>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "comm/io/manager_stream.h"
#include "fuzz/support/check.h"

namespace {

namespace io = comm::io;

// Hands the stream out in pieces; nothing is ever sent.
class PieceLink final : public io::ByteLink {
 public:
  PieceLink(const std::uint8_t* data, std::size_t size, std::size_t piece)
      : m_data(data), m_size(size), m_piece(piece) {}
  int Send(const std::uint8_t*, std::size_t length) override { return static_cast<int>(length); }
  int Receive(std::uint8_t* buffer, std::size_t capacity, int) override {
    if (m_pos >= m_size) return 0;
    const std::size_t n = std::min({m_piece, capacity, m_size - m_pos});
    std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return static_cast<int>(n);
  }
  int WaitReadable(int) override { return m_pos < m_size ? 1 : 0; }
  void DiscardInput() override {}
  bool IsStream() const override { return true; }
  int Descriptor() const override { return -1; }
  std::size_t Position() const { return m_pos; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_piece;
  std::size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::vector<std::uint8_t> stream(data + 1, data + size);  // exactly the bytes, on the heap
  PieceLink link(stream.data(), stream.size(), piece);
  io::ManagerStream reader;
  std::size_t start = 0;  // where the next message begins in the stream
  for (;;) {
    io::ManagerMessage m;
    const int r = reader.Read(link, 0, &m);
    if (r <= 0) {
      if (r < 0) FUZZ_CHECK(!reader.HasBuffered());
      break;
    }
    FUZZ_CHECK(m.payload.size() <= io::kManagerMaxPayload);
    const std::vector<std::uint8_t> again = io::EncodeManagerMessage(m);
    FUZZ_CHECK(!again.empty() && start + again.size() <= link.Position());
    FUZZ_CHECK(std::equal(again.begin(), again.end(), stream.begin() + static_cast<std::ptrdiff_t>(start)));
    start += again.size();
  }
  return 0;
}
