// What kqsim's frame log shows of each route: a configuration frame (UDP,
// SLIP), a control-register transfer's PDU (Modbus TCP) and its reply, and
// the same inside RTU frames and ASCII lines. The first byte picks the
// route, the second splits the rest into request and reply. Checks: the
// log's copy keeps the length and differs only where it shows '*'; the
// login code of a configuration frame is hidden; and the bytes a transfer
// writes to (or a read returns from) the header's login code or block 0's
// new password (area offsets 20-23 and 48-51) are hidden, also in a
// serial frame, whose check is hidden with them.
#include <algorithm>
#include <string>

#include "fuzz/support/check.h"
#include "sim/common/be_bytes.h"
#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/tunnel_mask.h"

namespace {

using kqsim::Bytes;

void CheckOnlyStars(const Bytes& original, const Bytes& logged) {
  FUZZ_CHECK(logged.size() == original.size());
  for (std::size_t i = 0; i < original.size(); ++i) FUZZ_CHECK(logged[i] == original[i] || logged[i] == '*');
}

// Offsets of a PDU that carry the header's login code or block 0's new
// password, given where the area's bytes start in it and from which register.
std::vector<std::size_t> Secret(std::size_t at, std::uint16_t first, std::size_t size) {
  std::vector<std::size_t> out;
  std::size_t start;
  const std::pair<std::size_t, std::size_t>* range = nullptr;
  static const std::pair<std::size_t, std::size_t> login{20, 24}, password{48, 52};
  if (first < 18) {
    start = first * 2u;
    range = &login;
  } else if (first >= 0x1000 && first < 0x1000 + 32) {
    start = (first - 0x1000) * 2u;
    range = &password;
  } else {
    return out;
  }
  for (std::size_t i = at; i < size; ++i) {
    const std::size_t inArea = start + (i - at);
    if (inArea >= range->first && inArea < range->second) out.push_back(i);
  }
  return out;
}

// The secret offsets of a transfer: a write's chunk in the request (at 15),
// a read's bytes in the reply (at 6).
std::vector<std::size_t> RequestSecrets(const Bytes& pdu) {
  if (pdu.size() < 14 || pdu[0] != 36 || simcommon::getU16(pdu.data() + 8) != 16) return {};
  return Secret(15, simcommon::getU16(pdu.data() + 10), pdu.size());
}
std::vector<std::size_t> ReplySecrets(const Bytes& request, const Bytes& reply) {
  if (request.size() < 14 || request[0] != 36 || simcommon::getU16(request.data() + 8) != 3) return {};
  return Secret(6, simcommon::getU16(request.data() + 10), reply.size());
}

Bytes Rtu(std::uint8_t unit, const Bytes& pdu, std::uint16_t check) {
  Bytes f{unit};
  f.insert(f.end(), pdu.begin(), pdu.end());
  f.push_back(static_cast<std::uint8_t>(check));
  f.push_back(static_cast<std::uint8_t>(check >> 8));
  return f;
}

Bytes Ascii(std::uint8_t unit, const Bytes& pdu, std::uint8_t check) {
  static const char digits[] = "0123456789ABCDEF";
  Bytes line{':'};
  auto pair = [&](std::uint8_t b) {
    line.push_back(static_cast<std::uint8_t>(digits[b >> 4]));
    line.push_back(static_cast<std::uint8_t>(digits[b & 15]));
  };
  pair(unit);
  for (std::uint8_t b : pdu) pair(b);
  pair(check);
  line.push_back('\r');
  line.push_back('\n');
  return line;
}

// A serial frame's copy hides the PDU's secret bytes (at pduAt, each byte
// width characters wide) and, when any, the check after the PDU.
void CheckSerial(const Bytes& frame, const Bytes& logged, std::size_t pduAt, std::size_t width,
                 const std::vector<std::size_t>& secrets, std::size_t pduSize) {
  CheckOnlyStars(frame, logged);
  for (std::size_t k : secrets)
    for (std::size_t c = 0; c < width; ++c) FUZZ_CHECK(logged[pduAt + width * k + c] == '*');
  if (!secrets.empty())
    for (std::size_t i = pduAt + width * pduSize; i < pduAt + width * (pduSize + 1); ++i) FUZZ_CHECK(logged[i] == '*');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int route = data[0] % 3;
  const std::size_t split = std::min<std::size_t>(data[1], size - 2);
  const Bytes request(data + 2, data + 2 + split);
  const Bytes reply(data + 2 + split, data + size);

  if (route == 0) {
    const Bytes logged = kqsim::maskSecrets(request.data(), request.size());
    CheckOnlyStars(request, logged);
    if (request.size() >= kqsim::kHeaderSize)
      for (std::size_t i = kqsim::hdr::LoginCode; i < kqsim::hdr::LoginCode + 4; ++i) FUZZ_CHECK(logged[i] == '*');
    return 0;
  }
  const Bytes loggedRequest = kqsim::maskTunnelRequest(request);
  const Bytes loggedReply = kqsim::maskTunnelReply(request, reply);
  CheckOnlyStars(request, loggedRequest);
  CheckOnlyStars(reply, loggedReply);
  const auto requestSecrets = RequestSecrets(request);
  const auto replySecrets = ReplySecrets(request, reply);
  for (std::size_t i : requestSecrets) FUZZ_CHECK(loggedRequest[i] == '*');
  for (std::size_t i : replySecrets) FUZZ_CHECK(loggedReply[i] == '*');
  if (route == 1) {
    // RTU: unit, PDU, CRC (any CRC: a bad one is hidden as well).
    const Bytes frame = Rtu(data[0], request, static_cast<std::uint16_t>(data[1] * 257));
    CheckSerial(frame, kqsim::maskRtuRequest(frame), 1, 1, requestSecrets, request.size());
    const Bytes answer = Rtu(data[0], reply, 0xC0C0);
    CheckSerial(answer, kqsim::maskRtuReply(request, answer), 1, 1, replySecrets, reply.size());
  } else {
    const Bytes line = Ascii(data[0], request, data[1]);
    CheckSerial(line, kqsim::maskAsciiRequest(line), 3, 2, requestSecrets, request.size());
    const Bytes answer = Ascii(data[0], reply, 0x5A);
    CheckSerial(answer, kqsim::maskAsciiReply(request, answer), 3, 2, replySecrets, reply.size());
  }
  return 0;
}
