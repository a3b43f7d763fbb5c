// kqsim's readers of requests: a configuration frame on UDP, the serial
// line's bytes (SLIP frames, Modbus RTU or ASCII requests) and a Modbus TCP
// stream, each answered by a device of a shipped profile. The first byte
// picks the route (bits 0-1), the Modbus serial form (bit 2: ASCII) and the
// profile (bits 3-5); for the serial line the second byte splits the rest
// into two arrivals. Checks: a reply names the device and echoes the
// transaction; a refused or reading request changes no block; the log's
// copy of a frame keeps its length and hides the mail login; every piece
// cut from the serial line or the TCP stream frames back to its bytes, and
// the TCP stream is used up in order; a Modbus answer is the request's
// function or its exception, and an exception changes no register.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/ascii_case.h"
#include "fuzz/support/check.h"
#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/kq_sim.h"
#include "sim/kqsim/serial_requests.h"
#include "sim/kqsim/slip_codec.h"

namespace {

using kqsim::Bytes;

const char* const kProfiles[] = {"kq40-209.ini",      "kq50.ini",          "kq10-106-monitor.ini",
                                 "kq20-107-drive.ini", "kq30-155-master.ini", "kesto-0023-blx.ini",
                                 "kq60-160.ini",       "kq70.ini"};

const kqsim::DeviceProfile& Profile(std::size_t index, bool ascii) {
  static std::map<std::pair<std::size_t, bool>, kqsim::DeviceProfile> loaded;
  auto it = loaded.find({index, ascii});
  if (it == loaded.end()) {
    std::vector<std::string> overrides;
    if (ascii) overrides.push_back("modbus.serial=ascii");
    const std::string path = std::string(QRV_SOURCE_TREE) + "/sim/kqsim/profiles/" + kProfiles[index];
    it = loaded.emplace(std::make_pair(index, ascii), kqsim::loadProfileFile(path, overrides).at(0)).first;
  }
  return it->second;
}

std::map<std::uint16_t, Bytes> Blocks(const kqsim::SimDevice& d) {
  std::map<std::uint16_t, Bytes> out;
  for (const auto& [id, bytes] : d.profile().blocks)
    if (const Bytes* b = d.block(id)) out[id] = *b;
  return out;
}

void CheckConfig(kqsim::SimDevice& d, const std::uint8_t* frame, std::size_t len, kqsim::Transport transport) {
  const auto before = Blocks(d);
  const auto reply = d.handle(frame, len, transport);
  kqsim::describeFrame(frame, len);
  FUZZ_CHECK(kqsim::maskSecrets(frame, len).size() == len);
  if (!reply) {
    FUZZ_CHECK(Blocks(d) == before);
    return;
  }
  const Bytes& r = reply->frame;
  FUZZ_CHECK(r.size() >= kqsim::kHeaderSize && len >= kqsim::kHeaderSize);
  FUZZ_CHECK(kqsim::getU16(r.data()) == d.profile().typeCode);
  FUZZ_CHECK(std::equal(r.begin() + 4, r.begin() + 8, frame + 4));
  FUZZ_CHECK(std::equal(d.mac().begin(), d.mac().end(), r.begin() + 10));
  const std::uint16_t command = kqsim::getU16(frame + kqsim::hdr::Command);
  const std::uint16_t status = kqsim::getU16(r.data() + kqsim::hdr::Command);
  if (command != kqsim::CmdWrite || (status & kqsim::kRefused)) FUZZ_CHECK(command == kqsim::CmdReset || Blocks(d) == before);
  // KQ-40 and KQ-50 keep the mail login in block 46: user at 12, password at 76.
  const Bytes logged = kqsim::maskSecrets(r.data(), r.size());
  FUZZ_CHECK(logged.size() == r.size());
  const std::uint16_t type = d.profile().typeCode;
  if ((type == 0x0405 || type == 0x0017) && kqsim::getU16(r.data() + kqsim::hdr::Block) == 46) {
    for (std::size_t i = kqsim::kHeaderSize + 12; i < kqsim::kHeaderSize + 140 && i < logged.size(); ++i)
      FUZZ_CHECK(logged[i] == '*');
  }
  for (std::size_t i = kqsim::hdr::LoginCode; i < kqsim::hdr::LoginCode + 4; ++i) FUZZ_CHECK(logged[i] == '*');
}

void CheckModbus(kqsim::ModbusSlave& slave, const std::uint8_t* pdu, std::size_t len) {
  // Registers a device derives from its blocks are brought up to date first.
  if (slave.beforeRequest) slave.beforeRequest();
  const auto registers = slave.registers;
  const Bytes reply = slave.handlePdu(pdu, len);
  if (reply.empty() || len == 0) return;
  FUZZ_CHECK(reply[0] == pdu[0] || reply[0] == (pdu[0] | 0x80));
  if (reply[0] == (pdu[0] | 0x80) && reply[0] != pdu[0]) {
    FUZZ_CHECK(reply.size() == 2);
    FUZZ_CHECK(slave.registers == registers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int route = data[0] & 3;
  const bool ascii = data[0] & 4;
  const std::size_t profile = (data[0] >> 3) % std::size(kProfiles);
  kqsim::KqSim sim;
  sim.addDevice(Profile(profile, ascii));
  sim.withDevice(0, [&](kqsim::SimulatedDevice& d) {
    const std::uint8_t* body = data + 1;
    const std::size_t len = size - 1;
    if (route == 0) {
      CheckConfig(*d.config, body, len, kqsim::Transport::Udp);
    } else if (route == 1) {
      const std::size_t split = std::min<std::size_t>(body[0], len - 1);
      Bytes in;
      for (const auto& [from, to] : {std::pair{body + 1, body + 1 + split}, std::pair{body + 1 + split, body + len}}) {
        in.insert(in.end(), from, to);
        const std::size_t had = in.size();
        for (const kqsim::SerialPiece& piece : kqsim::takeSerialRequests(in, d.config->profile().serialModbus)) {
          using Kind = kqsim::SerialPiece::Kind;
          if (piece.kind == Kind::Config) {
            const Bytes framed = kqsim::slipFrameWithChecksum(piece.bytes.data(), piece.bytes.size());
            const kqsim::SlipScan back = kqsim::slipScan(framed.data(), framed.size());
            FUZZ_CHECK(back.complete && kqsim::stripChecksum(back.payload) == piece.bytes);
            CheckConfig(*d.config, piece.bytes.data(), piece.bytes.size(), kqsim::Transport::Serial);
          }
          if (piece.adu) {
            const Bytes again = piece.kind == Kind::ModbusRtu ? kqsim::rtuFrame(piece.adu->unit, piece.adu->pdu)
                                                              : kqsim::asciiFrame(piece.adu->unit, piece.adu->pdu);
            FUZZ_CHECK(fuzz::SameIgnoringCase(again, piece.bytes));
            CheckModbus(d.modbus, piece.adu->pdu.data(), piece.adu->pdu.size());
          }
        }
        FUZZ_CHECK(in.size() <= had);
      }
    } else {
      std::size_t used = 0;
      for (;;) {
        const auto length = kqsim::mbapRequestLength(body + used, len - used);
        if (!length || *length == 0) break;
        FUZZ_CHECK(*length >= 8 && used + *length <= len);
        FUZZ_CHECK(kqsim::getU16(body + used + 4) + 6u == *length);
        CheckModbus(d.modbus, body + used + 7, *length - 7);
        used += *length;
      }
    }
  });
  return 0;
}
