// The controller's answers to the register tunnel of the KQ-50 family: a
// scripted port hands each transfer its reply from the input, and one
// request (search, block read, block write or login) goes through.
//
// Input: an operation byte (bits 0-1: search, read, write, login; bits 2-4:
// the block, an index into 0, 1, 6, 32, 41, 46, 51, 2; bit 5: the KQ-60
// profile), then replies, each a status byte and a length-prefixed payload
// (the identity answer of a search takes the first one, its status byte as
// the function code).
#include <cstring>
#include <deque>

#include "comm/wire/byte_order.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"
#include "modules/controller/core/control_register_tunnel.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"

namespace {

struct Reply {
  std::uint8_t status;
  std::vector<std::uint8_t> payload;
};

class ScriptedPort : public ctl::RegisterPort {
 public:
  std::deque<Reply> replies;
  int RequestKestoCR(int, int, int, int, int wordCount, const std::uint8_t*) override {
    FUZZ_CHECK(wordCount >= 3 && wordCount <= 120);
    return 0;
  }
  int ResponseKestoCR(int* status, std::uint8_t* buffer) override {
    if (replies.empty()) return -1;
    const Reply r = replies.front();
    replies.pop_front();
    *status = r.status;
    const std::size_t n = std::min<std::size_t>(r.payload.size(), 255);
    if (n) std::memcpy(buffer, r.payload.data(), n);
    return static_cast<int>(n);
  }
  int Request(int, const std::uint8_t*, int) override { return 0; }
  int Response(int* length, int* function, std::uint8_t* buffer) override {
    if (replies.empty()) return -1;
    const Reply r = replies.front();
    replies.pop_front();
    *function = r.status;
    const std::size_t n = std::min<std::size_t>(r.payload.size(), 252);
    if (n) std::memcpy(buffer, r.payload.data(), n);
    *length = static_cast<int>(n);
    return static_cast<int>(n);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const std::uint8_t op = in.Byte();
  static const std::uint16_t kBlocks[] = {0, 1, 6, 32, 41, 46, 51, 2};
  const std::uint16_t block = kBlocks[(op >> 2) & 7];
  const fw::ModuleProfile& profile = (op & 0x20) ? kq60::Profile() : kq50::Profile();
  ScriptedPort port;
  while (!in.Empty() && port.replies.size() < 64) {
    const std::uint8_t status = in.Byte();
    port.replies.push_back({status, in.Chunk()});
  }
  static const std::uint8_t kCommands[] = {0, 2, 4, 6};
  std::vector<std::uint8_t> request(36 + 492, 0xA5);
  comm::wire::PutBE16(request.data(), profile.typeCode);
  comm::wire::PutBE16(request.data() + 8, kCommands[op & 3]);
  comm::wire::PutBE16(request.data() + 16, block);
  const fw::BlockLayout* layout = profile.FindBlock(block);
  const std::size_t length = 36 + ((op & 3) == 2 && layout ? layout->size : 0);
  ctl::ControlRegisterTunnel tunnel(port, profile);
  const auto reply = tunnel.Exchange(request.data(), length);
  if (reply) {
    FUZZ_CHECK(reply->size() >= 36);
    // The answer is this request's.
    FUZZ_CHECK(std::memcmp(reply->data() + 4, request.data() + 4, 4) == 0);
    if ((op & 3) == 0 || (op & 3) == 1) {
      FUZZ_CHECK(layout || (op & 3) == 0);
      const std::size_t blockBytes = (op & 3) == 0 ? 64 : layout->size;
      FUZZ_CHECK(reply->size() == 36 + blockBytes);
    }
  }
  return 0;
}
