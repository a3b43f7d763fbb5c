// Manager-route replies on a serial line (RTU or ASCII), decoded as they
// arrive byte by byte. A complete frame lies within the bytes received,
// answers the request's station and tag, fits its own byte count, decodes
// the same with more bytes behind it, and the encoder frames it again so
// that it decodes to the same frame. While it is incomplete, the bytes a
// reply wait still grants it (ManagerSerialBytesDue) are never fewer than
// it turns out to need, and never more than the longest frame.
//
// Input: framing, request station, request tag's first byte, then the reply.
#include <algorithm>
#include <string>
#include <vector>

#include "comm/io/manager_serial_frame.h"
#include "comm/io/reply_bytes_due.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"

using comm::io::DecodeStatus;
using comm::io::ModbusFraming;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const ModbusFraming framing = in.Byte() % 2 ? ModbusFraming::Ascii : ModbusFraming::Rtu;
  comm::io::ManagerSerialExpectation expect;
  expect.station = in.Byte();
  expect.tagHigh = in.Byte();
  std::vector<std::uint8_t> reply;
  while (!in.Empty()) reply.push_back(in.Byte());

  std::vector<std::size_t> due;  // by bytes received
  for (std::size_t n = 0; n <= reply.size(); ++n) {
    std::vector<std::uint8_t> received(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(n));
    due.push_back(comm::io::ManagerSerialBytesDue(framing, received.data(), received.size()));
    FUZZ_CHECK(due.back() <= 2 * comm::io::kManagerFrameMax + 5);
    std::vector<std::uint8_t> frame;
    std::string error;
    std::size_t consumed = 0;
    const DecodeStatus status =
        comm::io::DecodeManagerSerialFrame(framing, received.data(), received.size(), expect, &frame, &error, &consumed);
    if (status == DecodeStatus::Incomplete) continue;
    if (status == DecodeStatus::Invalid) {
      FUZZ_CHECK(!error.empty() && frame.empty());
      break;
    }
    FUZZ_CHECK(consumed > 0 && consumed <= n);
    // A frame that ended after `consumed` bytes was granted at least the rest of it.
    for (std::size_t m = 1; m < consumed; ++m) {
      const bool begun = framing != ModbusFraming::Ascii ||
                         std::find(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(m), ':') !=
                             reply.begin() + static_cast<std::ptrdiff_t>(m);
      if (begun) FUZZ_CHECK(due[m] >= consumed - m);
    }
    FUZZ_CHECK(frame.size() >= comm::io::kManagerFrameHead && frame.size() <= comm::io::kManagerFrameMax);
    FUZZ_CHECK(frame.size() == 5u + ((frame[3] << 8) | frame[4]));
    FUZZ_CHECK(expect.station == 0 || frame[0] == expect.station);
    FUZZ_CHECK(frame[1] == expect.tagHigh);
    std::vector<std::uint8_t> again;
    std::size_t consumedAgain = 0;
    FUZZ_CHECK(comm::io::DecodeManagerSerialFrame(framing, reply.data(), reply.size(), expect, &again, &error,
                                                  &consumedAgain) == DecodeStatus::Complete);
    FUZZ_CHECK(again == frame && consumedAgain == consumed);
    const std::vector<std::uint8_t> wire = comm::io::EncodeManagerSerialFrame(framing, frame.data(), frame.size());
    std::vector<std::uint8_t> round;
    FUZZ_CHECK(comm::io::DecodeManagerSerialFrame(framing, wire.data(), wire.size(), expect, &round, &error) ==
               DecodeStatus::Complete);
    FUZZ_CHECK(round == frame);
    break;
  }
  return 0;
}
