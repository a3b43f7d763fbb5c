// One request and its reply over the communication manager, and the
// chunking of an image into such exchanges. Every routine of the manager
// route runs its transfers through this class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "brellix/core/transfer/manager_frames.h"
#include "brellix/core/transfer/manager_link.h"

namespace blx {

class ProgressSink;
class Clock;

// The module a routine addresses: link handle, station, rack and slot.
struct ManagerTarget {
  int link = 0;
  int station = 0;
  int rack = 0;
  int slot = 0;
};

// The link parameter block's words the route uses.
struct ManagerRouteSettings {
  int driverId = 0;
  std::uint32_t ipAddr = 0;  // host order
  int ipPort = 0;
  int autoRetry = 0;
  int timeoutMs = 0;
};

inline constexpr std::size_t kManagerChunk = 980;
inline constexpr std::size_t kManagerSmallChunk = 238;  // series-2 group lists and histories

class ManagerExchange {
 public:
  enum class Reply { kPolling, kSingle };

  // Each receive waits the settings' time-out, as every route waits
  // (ReplyWaitOf); the resend variant pauses as long.
  ManagerExchange(ManagerLink& link, const ManagerRouteSettings& settings, ProgressSink* progress, Clock* clock);

  // One write of data (an even number of bytes) at a word address.
  bool Write(const ManagerTarget& to, std::uint16_t command, std::uint32_t address, const std::uint8_t* data,
             std::size_t bytes, Reply reply = Reply::kPolling);
  // One read of words into out (2 × words bytes); out is written only on success.
  bool Read(const ManagerTarget& to, std::uint16_t command, std::uint32_t address, std::size_t words,
            std::uint8_t* out, Reply reply = Reply::kPolling);
  // The write that sends again after a missing or foreign reply: 1 done,
  // -1 the manager reported a failure status, -2 every try failed.
  int WriteResending(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                     const std::uint8_t* data, std::size_t bytes);

  // An image in chunks of at most chunk bytes from word address A onward,
  // one progress pump before each chunk; afterFullChunk runs after each
  // chunk of the full size. An empty image needs no exchange.
  bool WriteImage(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                  const std::vector<std::uint8_t>& image, std::size_t chunk = kManagerChunk,
                  const std::function<void()>& afterFullChunk = {});
  bool ReadImage(const ManagerTarget& to, std::uint16_t command, std::uint32_t address, std::uint8_t* out,
                 std::size_t bytes, std::size_t chunk = kManagerChunk,
                 const std::function<void()>& afterFullChunk = {});
  // The same write with each chunk through WriteResending: 1, -1 or -2.
  int WriteImageResending(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                          const std::vector<std::uint8_t>& image, std::size_t chunk,
                          const std::function<void()>& afterFullChunk = {});

  // The header of the last good reply.
  const ManagerReply& LastReply() const { return m_reply; }

 private:
  int BuildFrame(const ManagerTarget& to, std::uint16_t command, std::uint32_t address, const std::uint8_t* data,
                 std::size_t bytes, bool write);
  void Send(const ManagerTarget& to, int length);
  // Polls (or reads once) for the reply; its length, or -1.
  int Receive(const ManagerTarget& to, Reply reply);
  bool ReplyMatches(int result) const;
  // One RecvCommMan's wait, served windows and all.
  int ReceiveServingWindows(int link);
  // The frame in the reply buffer answers the request sent: its tag, rack
  // and slot, and a byte count that fits it.
  bool AnswersRequest(int length) const;
  void Pump();
  // Runs one exchange per chunk (its result: 1 go on, anything else ends
  // the image with that result); 1 when every chunk went through.
  int ForEachChunk(std::uint32_t address, std::size_t bytes, std::size_t chunk,
                   const std::function<int(std::uint32_t address, std::size_t at, std::size_t length)>& exchange,
                   const std::function<void()>& afterFullChunk);

  ManagerLink& m_link;
  ManagerRouteSettings m_settings;
  ProgressSink* m_progress;
  Clock* m_clock;
  ManagerRequest m_request;
  ManagerReply m_reply;
  std::uint8_t m_frame[kManagerFrameBuffer] = {};
  std::uint8_t m_replyBuffer[kManagerFrameBuffer] = {};
  int m_status = 0;
  int m_replyWait = 0;
};

}  // namespace blx
