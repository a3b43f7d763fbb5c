// blxsim's readers of requests: a manager-route frame and a module search on
// UDP, the serial line's bytes (Modbus RTU or ASCII requests and manager
// frames in their serial form) and a Modbus TCP stream, each answered by a
// controller of a shipped profile. The first byte picks the route (bits
// 0-1), the serial form (bit 2: ASCII) and the profile (bits 3-4); for the
// serial line the second byte splits the rest into two arrivals. Checks:
// every byte of the serial line is a piece or still waits, in order, and a
// request cut from it frames back to its bytes; the TCP stream is used up in
// order; a manager reply is the controller's, echoes the request's tag and
// says its own length; a search reply echoes the transaction; a Modbus
// answer is the request's function or its exception.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "fuzz/support/ascii_case.h"
#include "fuzz/support/check.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/serial_requests.h"
#include "sim/common/modbus_framing.h"

namespace {

using blxsim::Bytes;
using simcommon::getU16;

const char* const kProfiles[] = {"kesto.ini", "orunel.ini", "ilkara.ini"};

blxsim::ControllerSetup Setup(std::size_t index, bool ascii) {
  static std::map<std::size_t, blxsim::ControllerSetup> loaded;
  auto it = loaded.find(index);
  if (it == loaded.end())
    it = loaded.emplace(index, blxsim::loadProfileFile(std::string(QRV_SOURCE_TREE) + "/sim/blxsim/profiles/" +
                                                        kProfiles[index])).first;
  blxsim::ControllerSetup setup = it->second;
  setup.serialAscii = ascii;
  return setup;
}

void CheckManagerReply(const blxsim::BlxController& c, const Bytes& frame, const blxsim::Answer& a) {
  if (!a.bytes) return;
  const Bytes& r = *a.bytes;
  FUZZ_CHECK(a.managerFrame && r.size() >= 5 && frame.size() >= 3);
  FUZZ_CHECK(r[0] == c.setup().station);
  FUZZ_CHECK(r[1] == frame[1] && r[2] == frame[2]);
  FUZZ_CHECK(getU16(r.data() + 3) + 5u == r.size());
}

void CheckModbus(blxsim::BlxController& c, const Bytes& adu) {
  if (adu.size() < 2) return;
  const simcommon::PtyLine line;
  const blxsim::Answer a = c.handleModbus(adu[0], Bytes(adu.begin() + 1, adu.end()), &line);
  if (!a.bytes || a.bytes->empty()) return;
  const std::uint8_t fn = adu[1];
  FUZZ_CHECK(!a.managerFrame);
  FUZZ_CHECK((*a.bytes)[0] == fn || (*a.bytes)[0] == (fn | 0x80));
  if ((*a.bytes)[0] != fn) FUZZ_CHECK(a.bytes->size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int route = data[0] & 3;
  const bool ascii = data[0] & 4;
  blxsim::BlxController controller(Setup((data[0] >> 3) % std::size(kProfiles), ascii));
  const Bytes body(data + 1, data + size);
  if (route == 0) {
    CheckManagerReply(controller, body, controller.handleManagerFrame(body));
  } else if (route == 1) {
    const blxsim::Answer a = controller.handleSearch(body, 0x7F000001);
    if (a.bytes) {
      FUZZ_CHECK(a.bytes->size() == 36 + 64 && body.size() >= 36);
      FUZZ_CHECK(std::equal(body.begin() + 4, body.begin() + 8, a.bytes->begin() + 4));
    }
  } else if (route == 2) {
    const std::size_t split = std::min<std::size_t>(body[0], body.size() - 1);
    const Bytes stream(body.begin() + 1, body.end());
    Bytes in, seen;
    for (const auto& [from, to] : {std::pair{stream.begin(), stream.begin() + static_cast<long>(split)},
                                   std::pair{stream.begin() + static_cast<long>(split), stream.end()}}) {
      in.insert(in.end(), from, to);
      for (const blxsim::SerialPiece& piece : blxsim::takeSerialRequests(in, ascii)) {
        seen.insert(seen.end(), piece.wire.begin(), piece.wire.end());
        FUZZ_CHECK(piece.adu.has_value() == piece.note.empty());
        if (!piece.adu) continue;
        const Bytes& adu = *piece.adu;
        FUZZ_CHECK(adu.size() >= 2);
        const Bytes rest(adu.begin() + 1, adu.end());
        const Bytes again = ascii ? simcommon::asciiFrame(adu[0], rest) : simcommon::rtuFrame(adu[0], rest);
        FUZZ_CHECK(fuzz::SameIgnoringCase(again, piece.wire));
        if (adu[1] == blxsim::kManagerTagHigh) CheckManagerReply(controller, adu, controller.handleManagerFrame(adu));
        else CheckModbus(controller, adu);
      }
      const auto taken = static_cast<long>(seen.size());
      FUZZ_CHECK(seen.size() + in.size() == static_cast<std::size_t>(to - stream.begin()));
      FUZZ_CHECK(std::equal(seen.begin(), seen.end(), stream.begin()) &&
                 std::equal(in.begin(), in.end(), stream.begin() + taken));
    }
  } else {
    std::size_t used = 0;
    for (;;) {
      const auto length = simcommon::mbapRequestLength(body.data() + used, body.size() - used);
      if (!length || *length == 0) break;
      FUZZ_CHECK(*length >= 8 && used + *length <= body.size());
      CheckModbus(controller, Bytes(body.begin() + static_cast<long>(used) + 6,
                                    body.begin() + static_cast<long>(used + *length)));
      used += *length;
    }
  }
  return 0;
}
