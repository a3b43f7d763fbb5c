// Modbus replies in the three framings, decoded as a master receives them:
// byte by byte until the decoder has a verdict. A complete reply answers
// the request that was sent, lies within the bytes received, and does not
// change when more bytes follow it. While it is incomplete, the bytes a
// reply wait still grants it (ModbusReplyBytesDue) are never fewer than it
// turns out to need, and never more than the longest reply.
//
// Input: framing, station, function, transaction id (2), the request's
// data length and data (used for the byte count it asks for), then the reply.
#include <algorithm>
#include <string>
#include <vector>

#include "comm/io/modbus_frame.h"
#include "comm/io/reply_bytes_due.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"

using comm::io::DecodeStatus;
using comm::io::ModbusFraming;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const ModbusFraming framing = static_cast<ModbusFraming>(in.Byte() % 3);
  const int station = in.Byte();
  const int function = in.Byte();
  const std::uint16_t tid = in.Word();
  std::vector<std::uint8_t> request(in.Byte() % 8);
  for (auto& b : request) b = in.Byte();
  const comm::io::ModbusExpectation expect =
      comm::io::ExpectationFor(station, function, request.data(), request.size(), tid);
  std::vector<std::uint8_t> reply;
  while (!in.Empty()) reply.push_back(in.Byte());

  std::vector<std::size_t> due;  // by bytes received
  // A reply that ended after `consumed` bytes was granted at least the rest of it.
  const auto dueCoveredTheReply = [&](std::size_t consumed) {
    for (std::size_t m = 1; m < consumed && m < due.size(); ++m) {
      const bool begun = framing != ModbusFraming::Ascii ||
                         std::find(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(m), ':') !=
                             reply.begin() + static_cast<std::ptrdiff_t>(m);
      if (begun) FUZZ_CHECK(due[m] >= consumed - m);
    }
  };
  for (std::size_t n = 0; n <= reply.size(); ++n) {
    // Exactly n bytes on the heap, so a read past them is caught.
    std::vector<std::uint8_t> received(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(n));
    due.push_back(comm::io::ModbusReplyBytesDue(framing, received.data(), received.size()));
    FUZZ_CHECK(due.back() <= 512);
    FUZZ_CHECK((n == 0) == (due.back() == 0) || framing == ModbusFraming::Ascii);
    comm::io::ModbusReply decoded;
    std::string error;
    std::size_t consumed = 0;
    const DecodeStatus status = comm::io::DecodeReply(framing, received.data(), received.size(),
                                                      expect, &decoded, &error, &consumed);
    if (status == DecodeStatus::Incomplete) continue;
    if (status == DecodeStatus::Invalid) {
      FUZZ_CHECK(!error.empty());
      break;
    }
    if (status == DecodeStatus::Foreign) {
      // A reply to another request: its end lies within the bytes received.
      FUZZ_CHECK(!error.empty() && consumed > 0 && consumed <= n);
      dueCoveredTheReply(consumed);
      break;
    }
    FUZZ_CHECK(consumed > 0 && consumed <= n);
    dueCoveredTheReply(consumed);
    FUZZ_CHECK((decoded.function & 0x7F) == (function & 0x7F));
    if (decoded.exceptionCode != 0 || (decoded.function & 0x80)) {
      FUZZ_CHECK(decoded.data.empty());
    } else if (expect.dataBytes >= 0 && function != 5 && function != 6 && function != 8 &&
               function != 11 && function != 15 && function != 16) {
      FUZZ_CHECK(decoded.data.size() == static_cast<std::size_t>(expect.dataBytes));
    }
    // The same verdict with everything that came after it.
    comm::io::ModbusReply again;
    std::size_t consumedAgain = 0;
    FUZZ_CHECK(comm::io::DecodeReply(framing, reply.data(), reply.size(), expect, &again, &error,
                                     &consumedAgain) == DecodeStatus::Complete);
    FUZZ_CHECK(consumedAgain == consumed && again.data == decoded.data &&
               again.function == decoded.function && again.exceptionCode == decoded.exceptionCode);
    break;
  }
  return 0;
}
