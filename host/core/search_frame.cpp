#include "host/core/search_frame.h"

namespace qrv::host {
namespace {

constexpr std::uint8_t kEnd = 0xC0;
constexpr std::uint8_t kEsc = 0xDB;
constexpr std::uint8_t kEscEnd = 0xDC;
constexpr std::uint8_t kEscEsc = 0xDD;
constexpr std::size_t kTransactionOffset = 4;

}  // namespace

std::uint16_t ReadBe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::uint32_t ReadBe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

Bytes BuildSearchRequest() {
  Bytes request(kHeaderSize, 0);
  request[0] = kSearchTypeCode >> 8;
  request[1] = kSearchTypeCode & 0xFF;
  request[3] = 1;
  return request;
}

Bytes FrameSerialRequest(const Bytes& request) {
  std::uint8_t sum = 0;
  for (auto b : request) sum = static_cast<std::uint8_t>(sum + b);
  Bytes body = request;
  body.push_back(static_cast<std::uint8_t>(-sum));
  Bytes frame{kEnd};
  for (auto b : body) {
    if (b == kEnd) {
      frame.insert(frame.end(), {kEsc, kEscEnd});
    } else if (b == kEsc) {
      frame.insert(frame.end(), {kEsc, kEscEsc});
    } else {
      frame.push_back(b);
    }
  }
  frame.push_back(kEnd);
  return frame;
}

std::optional<Bytes> UnframeSlip(const std::uint8_t* data, std::size_t length) {
  bool started = false;
  Bytes out;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t b = data[i];
    if (b == kEnd) {
      if (started && !out.empty()) return out;
      started = true;
      continue;
    }
    if (!started) continue;
    if (b == kEsc && i + 1 < length && (data[i + 1] == kEscEnd || data[i + 1] == kEscEsc)) {
      out.push_back(data[++i] == kEscEnd ? kEnd : kEsc);
    } else {
      out.push_back(b);
    }
  }
  return std::nullopt;
}

bool IsValidSearchReply(const std::uint8_t* data, std::size_t length, bool serial) {
  if (!data || length < kMinSearchReply) return false;
  if (ReadBe32(data + kTransactionOffset) != 0) return false;
  if (serial) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
    if (sum != 0) return false;
  }
  return true;
}

}  // namespace qrv::host
