// What a peer of the manager link sends: the message decoder on any bytes
// (each message it takes encodes back to exactly the bytes it consumed), the
// manager's reading of a connection fed in pieces of any size (the same
// messages whatever the pieces), and the port query's reply.
#include <algorithm>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"
#include "sim/manager/relay_input.h"

namespace {

namespace io = comm::io;
using qrvmanager::ConnectionRole;
using qrvmanager::InputVerdict;

struct Reading {
  std::vector<std::vector<std::uint8_t>> messages;  // each as encoded again
  int queries = 0;
  bool refused = false;
};

// Feeds the bytes in pieces whose sizes come from sizes (1..64, cycling).
Reading ReadInPieces(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& sizes,
                     std::size_t perTurn) {
  Reading r;
  ConnectionRole role = ConnectionRole::Unknown;
  std::vector<std::uint8_t> in;
  std::vector<io::ManagerMessage> messages;
  std::size_t at = 0, turn = 0;
  while (!r.refused) {
    const std::size_t piece = sizes.empty() ? bytes.size() : 1 + sizes[turn++ % sizes.size()] % 64;
    const std::size_t take = std::min(piece, bytes.size() - at);
    in.insert(in.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + take));
    at += take;
    // Served until nothing more comes out, as the manager does turn by turn.
    for (;;) {
      const ConnectionRole before = role;
      const std::size_t had = in.size();
      const InputVerdict v = qrvmanager::ParseClientInput(role, in, perTurn, &messages);
      FUZZ_CHECK(before == ConnectionRole::Unknown || role == before);
      FUZZ_CHECK(in.size() <= had);
      FUZZ_CHECK(messages.size() <= perTurn);
      std::size_t encoded = 0;
      for (const auto& m : messages) {
        auto again = io::EncodeManagerMessage(m);
        FUZZ_CHECK(!again.empty() && m.payload.size() <= io::kManagerMaxPayload);
        encoded += again.size();
        r.messages.push_back(std::move(again));
      }
      if (v == InputVerdict::PortQuery) {
        FUZZ_CHECK(role == ConnectionRole::Query && had - in.size() == io::kManagerQuerySize);
        ++r.queries;
        return r;  // answered and closed
      } else {
        FUZZ_CHECK(had - in.size() == encoded);
      }
      if (v == InputVerdict::Refused) r.refused = true;
      if (v == InputVerdict::Wait || v == InputVerdict::Refused) break;
    }
    if (at == bytes.size()) break;
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader input(data, size);
  const std::vector<std::uint8_t> sizes = input.Chunk();
  const std::vector<std::uint8_t> bytes = input.Rest();

  // The decoder alone: what it takes re-encodes to the same bytes.
  std::size_t at = 0;
  while (at < bytes.size()) {
    io::ManagerMessage m;
    std::size_t consumed = 0;
    const auto result = io::DecodeManagerMessage(bytes.data() + at, bytes.size() - at, &m, &consumed);
    if (result != io::ManagerDecode::Complete) break;
    const auto again = io::EncodeManagerMessage(m);
    FUZZ_CHECK(consumed == again.size() && consumed <= bytes.size() - at);
    FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin() + static_cast<long>(at)));
    at += consumed;
  }

  // The manager's reading does not depend on how the bytes arrive.
  const Reading whole = ReadInPieces(bytes, {}, 1000000);
  const Reading pieces = ReadInPieces(bytes, sizes, 1 + (sizes.empty() ? 0 : sizes[0] % 4));
  FUZZ_CHECK(whole.messages == pieces.messages);
  FUZZ_CHECK(whole.queries == pieces.queries && whole.queries <= 1);
  FUZZ_CHECK(whole.refused == pieces.refused);

  const int port = io::DecodePortReply(bytes.data(), bytes.size());
  FUZZ_CHECK(port == -1 || (port > 0 && io::EncodePortReply(port) == bytes));
  return 0;
}
