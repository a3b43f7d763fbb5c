// A module behind the manager, in process: keeps a word memory per area,
// merges writes, answers reads, and can be told to misbehave. Every frame
// sent and every RecvCommMan call is recorded.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "brellix/core/transfer/manager_link.h"

namespace blxtest {

struct SentFrame {
  int conn, driverId;
  std::uint32_t addr;
  int port;
  std::vector<std::uint8_t> bytes;
  std::uint16_t Tag() const { return static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]); }
  std::uint16_t Command() const { return static_cast<std::uint16_t>(bytes[7] << 8 | bytes[8]); }
  std::uint32_t Address() const {
    return static_cast<std::uint32_t>(bytes[9]) << 24 | bytes[10] << 16 | bytes[11] << 8 | bytes[12];
  }
  std::uint16_t Words() const { return static_cast<std::uint16_t>(bytes[13] << 8 | bytes[14]); }
};

// What the next RecvCommMan does instead of answering.
struct Scripted {
  int result = 0;
  int status = 0;
  std::vector<std::uint8_t> frame;  // written to the buffer when not empty
};

class FakeManagerLink : public blx::ManagerLink {
 public:
  int SendCommMan(int conn, int driverId, std::uint32_t addr, int port, const std::uint8_t* frame,
                  int length) override {
    sent.push_back({conn, driverId, addr, port, std::vector<std::uint8_t>(frame, frame + length)});
    pending = true;
    return length;
  }

  int RecvCommMan(int, int* status, std::uint8_t* buffer, comm::io::ReplyWait wait) override {
    ++recvCalls;
    replyWait = wait.LengthMs(0);
    if (!script.empty()) {
      Scripted s = script.front();
      script.pop_front();
      if (!s.frame.empty()) std::memcpy(buffer, s.frame.data(), s.frame.size());
      *status = s.status;
      return s.result;
    }
    if (silentFrom > 0 && static_cast<int>(sent.size()) >= silentFrom) {
      *status = 0;
      return 0;
    }
    if (failFrame == static_cast<int>(sent.size())) {
      *status = 0x102;
      return -1;
    }
    if (silent || !pending) {
      *status = 0;
      return 0;
    }
    pending = false;
    const SentFrame& f = sent.back();
    const bool write = f.Tag() == 0x4253;
    std::vector<std::uint8_t> reply = {f.bytes[0], f.bytes[1], f.bytes[2], 0, 0, f.bytes[5], f.bytes[6], 0, 0};
    const std::uint16_t words = f.Words();
    auto& area = memory[f.Command()];
    for (std::uint16_t w = 0; w < words; ++w) {
      if (write) {
        area[f.Address() + w] = static_cast<std::uint16_t>(f.bytes[15 + 2 * w] << 8 | f.bytes[16 + 2 * w]);
      } else {
        const std::uint16_t v = area.count(f.Address() + w) ? area[f.Address() + w] : 0;
        reply.push_back(static_cast<std::uint8_t>(v >> 8));
        reply.push_back(static_cast<std::uint8_t>(v));
      }
    }
    const std::size_t after = reply.size() - 5;
    reply[3] = static_cast<std::uint8_t>(after >> 8);
    reply[4] = static_cast<std::uint8_t>(after);
    std::memcpy(buffer, reply.data(), reply.size());
    *status = 0x100;
    return static_cast<int>(reply.size());
  }


  // Bytes of an area from a word address, big-endian as the module holds them.
  std::vector<std::uint8_t> Bytes(std::uint16_t command, std::uint32_t address, std::size_t bytes) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < bytes / 2; ++i) {
      const std::uint16_t v = memory[command].count(address + i) ? memory[command][address + i] : 0;
      out.push_back(static_cast<std::uint8_t>(v >> 8));
      out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
  }
  void Put(std::uint16_t command, std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      memory[command][address + i / 2] = static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]);
  }

  std::vector<SentFrame> sent;
  std::deque<Scripted> script;
  std::map<std::uint16_t, std::map<std::uint32_t, std::uint16_t>> memory;
  int recvCalls = 0;
  int failFrame = 0;  // the reply to that frame (counting from 1) is a failure status
  int silentFrom = 0;  // from that frame on (counting from 1) the module answers nothing
  int replyWait = -1;  // the wait passed with the last RecvCommMan
  bool silent = false;
  bool pending = false;
};

}  // namespace blxtest
