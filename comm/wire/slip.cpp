/*
 * Builds checksummed SLIP frames for sending and recovers the data of received ones.
 * SlipFrameWithChecksum appends the checksum before encoding, so that byte is escaped like any
 * other. Both decoders share ScanFirstFrame and differ on an unfinished frame: SlipDecode hands
 * back what was collected, SlipUnframe hands back nothing. Neither tests the checksum, which stays
 * in the data as its last byte for ChecksumOk.
 */
#include "comm/wire/slip.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace comm::wire {

std::uint8_t ChecksumByte(const std::uint8_t* data, std::size_t length) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
  // Bytes 0x01 0x03 sum to 0x04 and give 0xFC; a sum of 0 gives 0x100, which the cast wraps to 0.
  return static_cast<std::uint8_t>(0x100 - sum);
}

bool ChecksumOk(const std::uint8_t* data, std::size_t length) {
  // An empty input would sum to zero and pass, hence the length test.
  return length > 0 && ChecksumByte(data, length) == 0;
}

std::size_t SlipEncode(std::uint8_t* buffer, std::size_t length, std::size_t capacity) {
  if (capacity < SlipWorstCase(length)) return 0;
  // Escaping makes the data grow, so writing straight into buffer would overwrite bytes not yet
  // read.
  std::vector<std::uint8_t> frame;
  frame.reserve(SlipWorstCase(length));
  frame.push_back(kSlipEnd);
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t b = buffer[i];
    if (b == kSlipEnd) {
      frame.push_back(kSlipEsc);
      frame.push_back(kSlipEscEnd);
    } else if (b == kSlipEsc) {
      frame.push_back(kSlipEsc);
      frame.push_back(kSlipEscEsc);
    } else {
      frame.push_back(b);
    }
  }
  frame.push_back(kSlipEnd);
  std::copy(frame.begin(), frame.end(), buffer);
  return frame.size();
}

namespace {

// Collects the first frame's data into out; true when its closing END came.
bool ScanFirstFrame(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out) {
  bool inFrame = false;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t b = data[i];
    if (b == kSlipEnd) {
      if (!out.empty()) return true;  // the END after data closes the first frame
      inFrame = true;                 // an END with nothing collected (re)starts it
      continue;
    }
    if (!inFrame) continue;  // noise before the first END
    // An ESC without a valid second byte is kept as data and the next byte is judged on its own,
    // so ESC followed by END still closes the frame.
    if (b == kSlipEsc && i + 1 < length) {
      const std::uint8_t next = data[i + 1];
      if (next == kSlipEscEnd || next == kSlipEscEsc) {
        out.push_back(next == kSlipEscEnd ? kSlipEnd : kSlipEsc);
        ++i;
        continue;
      }
    }
    out.push_back(b);
  }
  return false;
}

}  // namespace

std::size_t SlipDecode(std::uint8_t* buffer, std::size_t length) {
  std::vector<std::uint8_t> out;
  ScanFirstFrame(buffer, length, out);
  std::copy(out.begin(), out.end(), buffer);
  std::fill(buffer + out.size(), buffer + length, 0);
  return out.size();
}

std::optional<std::vector<std::uint8_t>> SlipUnframe(const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> out;
  if (!ScanFirstFrame(data, length, out)) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> SlipFrameWithChecksum(const std::vector<std::uint8_t>& request) {
  std::vector<std::uint8_t> frame(SlipWorstCase(request.size() + 1));
  std::copy(request.begin(), request.end(), frame.begin());
  frame[request.size()] = ChecksumByte(request.data(), request.size());
  // Request 01 03 becomes C0 01 03 FC C0: 5 bytes kept of the 8 reserved.
  frame.resize(SlipEncode(frame.data(), request.size() + 1, frame.size()));
  return frame;
}

}  // namespace comm::wire
