/*
 * Wraps manager frames for a serial line and unwraps the replies, with the checksums and hex
 * helpers of the Modbus code. The decoder is called again as bytes gather: it finds the end of the
 * frame, by the declared length in RTU or by the line feed in ASCII, then tests the checksum, and
 * only then lets CheckFrame judge station and tag. A mismatch of any of these is Invalid; Foreign
 * is not used here.
 */
#include "comm/io/manager_serial_frame.h"

namespace comm::io {
namespace {

// Reads bytes 3 and 4, so the caller must hold at least the head. A count of 00 06 makes 5 + 6 =
// 11 bytes.
std::size_t DeclaredLength(const std::uint8_t* frame) {
  return kManagerFrameHead + ((static_cast<std::size_t>(frame[3]) << 8) | frame[4]);
}

// Station, tag and declared length of a whole frame.
DecodeStatus CheckFrame(const std::uint8_t* frame, std::size_t length, const ManagerSerialExpectation& expect,
                        std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Invalid;
  };
  // This can fail only for ASCII, where the line feed set the length. An RTU frame was cut by the
  // same declared length.
  if (length < kManagerFrameHead || DeclaredLength(frame) != length) {
    return fail("manager frame length does not fit its byte count");
  }
  if (expect.station != 0 && frame[0] != expect.station) {
    return fail("manager frame from station " + std::to_string(frame[0]));
  }
  if (frame[1] != expect.tagHigh) return fail("manager frame tag does not answer the request");
  return DecodeStatus::Complete;
}

}  // namespace

std::vector<std::uint8_t> EncodeManagerSerialFrame(ModbusFraming framing, const std::uint8_t* frame,
                                                   std::size_t length) {
  if (!frame || length < kManagerFrameHead || length > kManagerFrameMax) return {};
  std::vector<std::uint8_t> out;
  if (framing == ModbusFraming::Ascii) {
    return AsciiFrame(frame, length);
  }
  out.assign(frame, frame + length);
  // The CRC goes out low byte first, unlike the big-endian count inside the frame.
  const std::uint16_t crc = Crc16Modbus(frame, length);
  out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  out.push_back(static_cast<std::uint8_t>(crc >> 8));
  return out;
}

DecodeStatus DecodeManagerSerialFrame(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length,
                                      const ManagerSerialExpectation& expect, std::vector<std::uint8_t>* frame,
                                      std::string* error, std::size_t* consumed) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Invalid;
  };
  if (framing == ModbusFraming::Ascii) {
    // Bytes before the colon are skipped as noise, and *consumed later includes them.
    std::size_t start = 0;
    while (start < length && bytes[start] != ':') ++start;
    if (start == length) return length > 2 * kManagerFrameMax ? fail("no ASCII frame start") : DecodeStatus::Incomplete;
    std::size_t end = start + 1;
    while (end < length && bytes[end] != '\n') ++end;
    if (end == length) {
      // The longest frame has a colon, 2 * 1501 hex digits and a CR before its LF, which is 3004
      // bytes, so anything longer without an LF cannot become valid.
      return length - start > 2 * kManagerFrameMax + 4 ? fail("ASCII frame too long") : DecodeStatus::Incomplete;
    }
    // At least two places after the colon also keep the subtraction below from wrapping.
    if (end < start + 2 || bytes[end - 1] != '\r') return fail("ASCII frame not ended by CR LF");
    const std::size_t digits = end - 1 - (start + 1);
    // The extra one in both bounds is the LRC byte: 6 to 1501 bytes, or 12 to 3002 digits.
    if (digits % 2 != 0 || digits / 2 < kManagerFrameHead + 1 || digits / 2 > kManagerFrameMax + 1) {
      return fail("malformed ASCII frame");
    }
    std::vector<std::uint8_t> body(digits / 2);
    if (!HexPairsToBytes(bytes + start + 1, body.size(), body.data())) return fail("non-hex character in ASCII frame");
    if (Lrc(body.data(), body.size() - 1) != body.back()) return fail("reply LRC mismatch");
    body.pop_back();
    DecodeStatus status = CheckFrame(body.data(), body.size(), expect, error);
    if (status != DecodeStatus::Complete) return status;
    if (consumed) *consumed = end + 1;
    if (frame) *frame = std::move(body);
    return DecodeStatus::Complete;
  }
  if (length < kManagerFrameHead) return DecodeStatus::Incomplete;
  const std::size_t frameLength = DeclaredLength(bytes);
  // Without this bound a damaged count could ask for up to 65540 bytes and keep the caller
  // waiting.
  if (frameLength > kManagerFrameMax) return fail("manager frame byte count too large");
  if (length < frameLength + 2) return DecodeStatus::Incomplete;
  const std::uint16_t crc = Crc16Modbus(bytes, frameLength);
  // RTU has no start mark, so the frame must begin at the first byte; there is no search for a
  // later start.
  if (bytes[frameLength] != (crc & 0xFF) || bytes[frameLength + 1] != (crc >> 8)) return fail("reply CRC mismatch");
  DecodeStatus status = CheckFrame(bytes, frameLength, expect, error);
  if (status != DecodeStatus::Complete) return status;
  if (consumed) *consumed = frameLength + 2;
  if (frame) frame->assign(bytes, bytes + frameLength);
  return DecodeStatus::Complete;
}

}  // namespace comm::io
