// SLIP unframing and the checksum byte of the serial link: any bytes
// unframe within their own length and leave nothing behind the data, and
// any data framed and unframed again comes back unchanged.
#include <algorithm>
#include <vector>

#include "fuzz/support/check.h"
#include "comm/wire/slip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> wire(data, data + size);
  const std::size_t n = comm::wire::SlipDecode(wire.data(), wire.size());
  FUZZ_CHECK(n <= size);
  FUZZ_CHECK(std::all_of(wire.begin() + static_cast<std::ptrdiff_t>(n), wire.end(),
                         [](std::uint8_t b) { return b == 0; }));
  if (n > 0) {
    const bool ok = comm::wire::ChecksumOk(wire.data(), n);
    FUZZ_CHECK(ok == (comm::wire::ChecksumByte(wire.data(), n - 1) == wire[n - 1]));
  }
  FUZZ_CHECK(!comm::wire::ChecksumOk(wire.data(), 0));

  // The input as data: checksum, frame, unframe.
  std::vector<std::uint8_t> buffer(comm::wire::SlipWorstCase(size + 1));
  std::copy(data, data + size, buffer.begin());
  buffer[size] = comm::wire::ChecksumByte(data, size);
  FUZZ_CHECK(comm::wire::ChecksumOk(buffer.data(), size + 1));
  // Too little room: refused, the data left as it was.
  FUZZ_CHECK(comm::wire::SlipEncode(buffer.data(), size + 1, buffer.size() - 1) == 0);
  FUZZ_CHECK(std::equal(data, data + size, buffer.begin()));
  const std::size_t framed = comm::wire::SlipEncode(buffer.data(), size + 1, buffer.size());
  FUZZ_CHECK(framed >= size + 3 && framed <= buffer.size());
  const std::size_t back = comm::wire::SlipDecode(buffer.data(), framed);
  FUZZ_CHECK(back == size + 1);
  FUZZ_CHECK(std::equal(data, data + size, buffer.begin()));
  FUZZ_CHECK(comm::wire::ChecksumOk(buffer.data(), back));
  return 0;
}
