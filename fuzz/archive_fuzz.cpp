// The archive reader on any bytes: a script of reads taken from the input
// itself. A read never passes the end, a failed reader stays failed and
// returns zeros, and a string that was read comes back the same when written
// and read again.
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes pick the reads, the rest is the archive.
  const std::size_t ops = size < 8 ? size : 8;
  platform::ArchiveReader ar(data + ops, size - ops);
  for (std::size_t i = 0; i < ops * 4; ++i) {
    const bool wasFailed = ar.Failed();
    const std::size_t before = ar.Position();
    switch ((data[i % ops] >> (2 * (i / ops))) & 7) {
      case 0: FUZZ_CHECK(ar.ReadU8() == 0 || !wasFailed); break;
      case 1: FUZZ_CHECK(ar.ReadU16() == 0 || !wasFailed); break;
      case 2: FUZZ_CHECK(ar.ReadU32() == 0 || !wasFailed); break;
      case 3: FUZZ_CHECK(ar.ReadU64() == 0 || !wasFailed); break;
      case 4: ar.ReadDouble(); break;
      case 5: {
        std::uint8_t buffer[16];
        const bool ok = ar.ReadBytes(buffer, sizeof buffer);
        FUZZ_CHECK(!ok || !wasFailed);
        break;
      }
      default: {
        const std::string s = ar.ReadString();
        FUZZ_CHECK(s.empty() || !ar.Failed());
        if (!ar.Failed()) {
          platform::ArchiveWriter w;
          w.WriteString(s);
          platform::ArchiveReader again(w.Bytes());
          FUZZ_CHECK(again.ReadString() == s && again.AtEnd() && !again.Failed());
        }
        break;
      }
    }
    FUZZ_CHECK(ar.Position() <= size - ops);
    FUZZ_CHECK(!wasFailed || (ar.Failed() && ar.Position() == before));
  }
  return 0;
}
