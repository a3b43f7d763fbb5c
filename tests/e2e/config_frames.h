#pragma once
// The module configuration frames, written out here from the protocol's
// description (not taken from comm/, kqsim or the modules), so that the
// test checks both sides of the wire against an independent encoder:
// a 36-byte big-endian header, the block of a write behind it, and on a
// serial line a checksum byte and SLIP framing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

using Bytes = std::vector<std::uint8_t>;
using Mac = std::array<std::uint8_t, 6>;

inline constexpr std::size_t kHeaderSize = 36;

namespace field {
inline constexpr std::size_t Type = 0, Version = 2, Transaction = 4, Command = 8, MacAddr = 10, Block = 16,
                             LoginState = 18, LoginCode = 20, Subtype = 30, Firmware = 32, End = 34;
}

enum Command : std::uint16_t { kSearch = 0, kRead = 2, kWrite = 4, kLogin = 6, kReset = 8 };

inline std::uint16_t Get16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1));
}
inline std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 | std::uint32_t{b.at(at + 2)} << 8 |
         b.at(at + 3);
}
inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v >> 8);
  b.at(at + 1) = static_cast<std::uint8_t>(v);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, static_cast<std::uint16_t>(v >> 16));
  Put16(b, at + 2, static_cast<std::uint16_t>(v));
}
inline Mac MacOf(const Bytes& frame) {
  Mac m{};
  for (std::size_t i = 0; i < 6; ++i) m[i] = frame.at(field::MacAddr + i);
  return m;
}

struct Request {
  std::uint16_t type = 0x0405;
  std::uint32_t transaction = 0;
  std::uint16_t command = kSearch;
  Mac mac{};
  std::uint16_t block = 0;
  std::uint16_t loginState = 0;  // 2 when loginCode is carried
  std::string loginCode;         // first four bytes travel
  Bytes payload;                 // block of a write, change mask first

  Bytes Encode() const {
    Bytes f(kHeaderSize, 0);
    Put16(f, field::Type, type);
    Put16(f, field::Version, 1);
    Put32(f, field::Transaction, transaction);
    Put16(f, field::Command, command);
    for (std::size_t i = 0; i < 6; ++i) f[field::MacAddr + i] = mac[i];
    Put16(f, field::Block, block);
    Put16(f, field::LoginState, loginState);
    for (std::size_t i = 0; i < 4 && i < loginCode.size(); ++i)
      f[field::LoginCode + i] = static_cast<std::uint8_t>(loginCode[i]);
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
  }
};

// Two's complement of the 8-bit sum: request + checksum add up to 0.
inline std::uint8_t Checksum(const Bytes& data) {
  unsigned sum = 0;
  for (auto b : data) sum += b;
  return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}
inline bool SumsToZero(const Bytes& data) {
  unsigned sum = 0;
  for (auto b : data) sum += b;
  return (sum & 0xFF) == 0;
}

inline constexpr std::uint8_t kEnd = 0xC0, kEsc = 0xDB, kEscEnd = 0xDC, kEscEsc = 0xDD;

// END, the bytes with END and ESC escaped, END.
inline Bytes SlipEncode(const Bytes& data) {
  Bytes out{kEnd};
  for (auto b : data) {
    if (b == kEnd) {
      out.push_back(kEsc);
      out.push_back(kEscEnd);
    } else if (b == kEsc) {
      out.push_back(kEsc);
      out.push_back(kEscEsc);
    } else {
      out.push_back(b);
    }
  }
  out.push_back(kEnd);
  return out;
}

// Every non-empty frame in a byte stream, unframed; bytes before the first
// END are noise and dropped.
inline std::vector<Bytes> SlipFrames(const Bytes& stream) {
  std::vector<Bytes> frames;
  Bytes cur;
  bool inFrame = false;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const std::uint8_t b = stream[i];
    if (b == kEnd) {
      if (inFrame && !cur.empty()) frames.push_back(cur);
      cur.clear();
      inFrame = true;
    } else if (!inFrame) {
      continue;
    } else if (b == kEsc && i + 1 < stream.size() && (stream[i + 1] == kEscEnd || stream[i + 1] == kEscEsc)) {
      cur.push_back(stream[++i] == kEscEnd ? kEnd : kEsc);
    } else {
      cur.push_back(b);
    }
  }
  return frames;
}

// A request as it travels on a serial line.
inline Bytes SerialFrame(const Bytes& request) {
  Bytes body = request;
  body.push_back(Checksum(request));
  return SlipEncode(body);
}

}  // namespace e2e
