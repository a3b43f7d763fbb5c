// The request and reply headers of the communication manager route: one
// request frame per exchange (15-byte header, then the written words) and
// one reply frame (9-byte header, then the read words).
#pragma once

#include <cstdint>

namespace blx {

inline constexpr std::uint16_t kManagerWriteTag = 0x4253;
inline constexpr std::uint16_t kManagerReadTag = 0x4254;
inline constexpr int kManagerRequestHeader = 15;
inline constexpr int kManagerReplyHeader = 9;
inline constexpr int kManagerFrameBuffer = 1500;

// Memory areas of a module (the request's command word).
enum ManagerArea : std::uint16_t { kAreaRestore = 1, kAreaGroupList = 2, kAreaRegisters = 4 };

// Fields in host order; Encode writes them big-endian.
struct ManagerRequest {
  std::uint8_t station = 0;
  std::uint16_t tag = kManagerReadTag;
  std::uint16_t byteCount = 0;
  std::uint8_t rack = 0;
  std::uint8_t slot = 0;
  std::uint16_t command = 0;
  std::uint32_t address = 0;
  std::uint16_t wordCount = 0;

  // Read tag, every other field 0; the byte count keeps its value.
  void Reset();
  // The 15 header bytes in frame order; returns 15.
  int Encode(std::uint8_t* out) const;
};

// The two 16-bit fields are kept as they stand in the frame (no swap).
struct ManagerReply {
  std::uint8_t station = 0;
  std::uint16_t tag = 0;
  std::uint16_t byteCount = 0;
  std::uint8_t rack = 0;
  std::uint8_t slot = 0;
  std::uint16_t unused = 0;

  // Fills the fields from the first 9 bytes; returns 9.
  int ParseHeader(const std::uint8_t* reply);
};

}  // namespace blx
