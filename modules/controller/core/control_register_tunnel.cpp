/*
 * Carries configuration requests over a serial port by reading and writing register areas.
 * Exchange picks the steps by the command in the request header; ReadArea and WriteArea cut an
 * area into chunks, and Transfer sends each chunk and checks its reply. The header has an area of
 * its own at register 0, apart from the blocks' areas. A failed transfer ends the exchange without
 * a reply, and the object keeps no state between requests beyond its port and profile.
 */
#include "modules/controller/core/control_register_tunnel.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "comm/wire/request_header.h"

namespace ctl {

namespace {

constexpr int kUnit = 1, kWriteFunction = 36, kPosition = 108, kControlRegister = 254;
constexpr std::uint16_t kTunnelRead = 3, kTunnelWrite = 16;
constexpr std::size_t kHeaderBytes = 36;
constexpr int kIdentityFunction = 0x67;

// Sizes are in bytes but registers hold two: the 64 bytes of block 0 take registers 0x1000 to
// 0x101F. The sizes must stay even, as transfers count whole words.
struct AreaEntry {
  std::uint16_t block, firstRegister;
  std::size_t bytes;
};
constexpr AreaEntry kAreas[] = {{0, 0x1000, 64}, {6, 0x2000, 72}, {32, 0x3000, 492}, {41, 0x4000, 80}};

void PushWord(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

std::optional<std::uint16_t> ControlRegisterTunnel::AreaOf(std::uint16_t block) {
  for (const AreaEntry& a : kAreas)
    if (a.block == block) return a.firstRegister;
  return std::nullopt;
}

std::size_t ControlRegisterTunnel::AreaBytes(std::uint16_t block) {
  for (const AreaEntry& a : kAreas)
    if (a.block == block) return a.bytes;
  return 0;
}

// The port takes whole words, so an odd command gets a zero byte at its end: a full write chunk is
// 7 + 190 = 197 bytes and goes out as 99 words. Passing outBytes 0 asks for the status and echo
// check alone, which is how writes use it.
bool ControlRegisterTunnel::Transfer(const std::vector<std::uint8_t>& command, std::uint8_t echo,
                                     std::uint8_t* out, std::size_t outBytes) {
  m_port.PumpOneMessage();
  std::vector<std::uint8_t> words = command;
  if (words.size() % 2) words.push_back(0);
  if (m_port.RequestKestoCR(kUnit, kWriteFunction, kPosition, kControlRegister,
                            static_cast<int>(words.size() / 2), words.data()) < 0)
    return false;
  std::uint8_t reply[256] = {};
  int status = 0;
  const int n = m_port.ResponseKestoCR(&status, reply);
  // Status done, the command echoed, and (for a read) its bytes all there.
  if (n < 3 || status != 1 || reply[1] != echo) return false;
  if (outBytes == 0) return true;
  if (reply[2] != outBytes || static_cast<std::size_t>(n) < 3 + outBytes) return false;
  std::memcpy(out, reply + 3, outBytes);
  return true;
}

// An area of 492 bytes at 0x3000 is read as 190, 190 and 112 bytes from registers 0x3000, 0x305F
// and 0x30BE. With bytes 0 the loop still runs once, for one empty exchange, and the short chunk
// ends it. After a failure the buffer may be partly filled, so callers drop it.
bool ControlRegisterTunnel::ReadArea(std::uint16_t first, std::uint8_t* out, std::size_t bytes) {
  for (std::size_t done = 0; done < bytes || bytes == 0;) {
    const std::size_t chunk = std::min(kChunkBytes, bytes - done);
    std::vector<std::uint8_t> command;
    PushWord(command, kTunnelRead);
    PushWord(command, static_cast<std::uint16_t>(first + done / 2));
    PushWord(command, static_cast<std::uint16_t>(chunk / 2));
    if (!Transfer(command, kTunnelRead, out + done, chunk)) return false;
    done += chunk;
    if (chunk < kChunkBytes) break;
  }
  return true;
}

// Chunks go out in the same steps as in ReadArea. It stops at the first failure, and the chunks
// sent before that are not taken back.
bool ControlRegisterTunnel::WriteArea(std::uint16_t first, const std::uint8_t* data, std::size_t bytes) {
  for (std::size_t done = 0; done < bytes || bytes == 0;) {
    const std::size_t chunk = std::min(kChunkBytes, bytes - done);
    std::vector<std::uint8_t> command;
    PushWord(command, kTunnelWrite);
    PushWord(command, static_cast<std::uint16_t>(first + done / 2));
    PushWord(command, static_cast<std::uint16_t>(chunk / 2));
    // The byte count has a single byte in the command, so kChunkBytes must not grow past 255.
    command.push_back(static_cast<std::uint8_t>(chunk));
    command.insert(command.end(), data + done, data + done + chunk);
    if (!Transfer(command, kTunnelWrite, nullptr, 0)) return false;
    done += chunk;
    if (chunk < kChunkBytes) break;
  }
  return true;
}

// True only if the answer echoes the function, holds at least two words, starts with 0x0001 and
// then names the profile's type code; another device on the port is thus turned away.
bool ControlRegisterTunnel::Identify() {
  const std::uint8_t ask[4] = {0x00, 0x12, 0x00, 0x02};
  if (m_port.Request(kIdentityFunction, ask, 4) < 0) return false;
  std::uint8_t answer[256] = {};
  int length = 0, function = 0;
  const int r = m_port.Response(&length, &function, answer);
  return r >= 1 && function == kIdentityFunction && length >= 4 &&
         comm::wire::GetBE16(answer) == 0x0001 && comm::wire::GetBE16(answer + 2) == m_profile.typeCode;
}

std::optional<std::vector<std::uint8_t>> ControlRegisterTunnel::ReadReply(const std::uint8_t* request,
                                                                           std::uint16_t block) {
  // Blocks without an area read as zeros of the block's size.
  const fw::BlockLayout* layout = m_profile.FindBlock(block);
  if (!layout) return std::nullopt;
  // Sized for the larger of the profile's block and the area, so the area fits; what the area does
  // not cover stays zero.
  std::vector<std::uint8_t> reply(kHeaderBytes + std::max(layout->size, AreaBytes(block)), 0);
  if (const auto area = AreaOf(block)) {
    if (!ReadArea(*area, reply.data() + kHeaderBytes, AreaBytes(block))) return std::nullopt;
  }
  // The header read fills the first 36 bytes, so the request's own id and block number must be put
  // in after it, or they would be overwritten.
  if (!ReadArea(kHeaderRegister, reply.data(), kHeaderBytes)) return std::nullopt;
  // The answer belongs to this request: its transaction id and block.
  std::memcpy(reply.data() + 4, request + 4, 4);
  comm::wire::PutBE16(reply.data() + 16, block);
  return reply;
}

std::optional<std::vector<std::uint8_t>> ControlRegisterTunnel::Exchange(const std::uint8_t* request,
                                                                          std::size_t length) {
  if (length < kHeaderBytes) return std::nullopt;
  const std::uint16_t command = comm::wire::GetBE16(request + 8);
  const std::uint16_t block = comm::wire::GetBE16(request + 16);
  switch (command) {
    case comm::wire::kCmdSearch:
      // A controller that names itself; it becomes a node only once its
      // block 0 and header were read.
      if (!Identify()) return std::nullopt;
      return ReadReply(request, 0);
    case comm::wire::kCmdRead:
      if (!AreaOf(block)) {
        // No area: one empty exchange, the block reads as zeros.
        if (!ReadArea(0, nullptr, 0)) return std::nullopt;
      }
      return ReadReply(request, block);
    case comm::wire::kCmdWrite: {
      const auto area = AreaOf(block);
      if (!area) {
        WriteArea(0, nullptr, 0);  // one empty exchange; such a block cannot be written here
        return std::nullopt;
      }
      // The whole area is written at once, so a request with less than that is refused before a
      // register is touched; bytes beyond the area are ignored.
      if (length < kHeaderBytes + AreaBytes(block)) return std::nullopt;
      // The header goes first, then the block; if the header fails, the block is not sent.
      if (!WriteArea(kHeaderRegister, request, kHeaderBytes) ||
          !WriteArea(*area, request + kHeaderBytes, AreaBytes(block)))
        return std::nullopt;
      std::vector<std::uint8_t> reply(kHeaderBytes);
      if (!ReadArea(kHeaderRegister, reply.data(), kHeaderBytes)) return std::nullopt;
      std::memcpy(reply.data() + 4, request + 4, 4);
      comm::wire::PutBE16(reply.data() + 16, block);
      // The block as written; the verified write reads it back anyway.
      reply.insert(reply.end(), request + kHeaderBytes, request + kHeaderBytes + AreaBytes(block));
      return reply;
    }
    case comm::wire::kCmdLogin:
    case comm::wire::kCmdFactoryReset: {
      // These commands consist of the header alone. The reply takes over the request's transaction
      // id but keeps the block number read from the registers.
      if (!WriteArea(kHeaderRegister, request, kHeaderBytes)) return std::nullopt;
      std::vector<std::uint8_t> reply(kHeaderBytes);
      if (!ReadArea(kHeaderRegister, reply.data(), kHeaderBytes)) return std::nullopt;
      std::memcpy(reply.data() + 4, request + 4, 4);
      return reply;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace ctl
