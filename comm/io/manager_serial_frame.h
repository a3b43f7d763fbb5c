// Manager-route frames on a serial line: the frame (station, tag, byte
// count, ...) travels as a Modbus ADU in the line's framing, RTU (frame and
// CRC-16) or ASCII (':' hex of frame and LRC, CR LF). The frame's own byte
// count (bytes 3-4: the bytes after byte 4) tells where an RTU frame ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/io/modbus_frame.h"

namespace comm::io {

// Shortest frame: station, tag, byte count. Longest: the reply buffer.
inline constexpr std::size_t kManagerFrameHead = 5;
inline constexpr std::size_t kManagerFrameMax = 1500;

// Empty when the frame is shorter than its head or longer than the maximum.
std::vector<std::uint8_t> EncodeManagerSerialFrame(ModbusFraming framing, const std::uint8_t* frame,
                                                   std::size_t length);

// What the reply must carry: the request's station (0 accepts any) and its
// tag's first byte (the place of a Modbus function code).
struct ManagerSerialExpectation {
  int station = 0;
  int tagHigh = 0;
};

// Decodes a reply from the bytes received so far. Complete: *frame holds the
// frame without its framing and *consumed the bytes used. Invalid sets *error.
DecodeStatus DecodeManagerSerialFrame(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length,
                                      const ManagerSerialExpectation& expect, std::vector<std::uint8_t>* frame,
                                      std::string* error, std::size_t* consumed = nullptr);

}  // namespace comm::io
