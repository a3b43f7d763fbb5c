/*
 * Sends requests to a module through the manager link and accepts only a reply that belongs to the
 * request. BuildFrame records the request in m_request, Send passes the frame on, Receive polls
 * until AnswersRequest recognises the reply, and ReplyMatches also demands the delivered status.
 * These steps share the frame, reply buffer, status and request members, so one exchange must be
 * finished before the next begins. ForEachChunk cuts larger images into such exchanges for the
 * three image methods, which differ in the exchange they run and in how they report failure.
 */
#include "brellix/core/transfer/manager_exchange.h"

#include <algorithm>
#include <cstring>

#include "brellix/core/services.h"
#include "brellix/core/served_pause.h"
#include "brellix/core/transfer/timeout_wait.h"
#include "common/core/controls/served_wait.h"

namespace blx {

namespace {
constexpr int kDelivered = 0x100;
// The most data bytes one exchange may carry, which is 490 words. Larger requests are refused
// before a frame is built.
constexpr std::size_t kLargestData = 980;
}  // namespace

// progress and clock may be null. If either is missing, the wait for a reply is spent inside the
// link's receive call and no windows are served during it.
ManagerExchange::ManagerExchange(ManagerLink& link, const ManagerRouteSettings& settings, ProgressSink* progress,
                                 Clock* clock)
    : m_link(link), m_settings(settings), m_progress(progress), m_clock(clock),
      m_replyWait(ReplyWaitOf(settings.timeoutMs)) {}

// The data length is counted in whole words, so an odd last byte would not be sent and callers
// must pass even lengths. A write of 4 bytes has word count 2 and byte count 14; a read has byte
// count 10 whatever it asks for, and its bytes argument only sets the word count.
int ManagerExchange::BuildFrame(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                                const std::uint8_t* data, std::size_t bytes, bool write) {
  std::memset(m_frame, 0, sizeof m_frame);
  std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
  const auto words = static_cast<std::uint16_t>(bytes / 2);
  m_request.Reset();
  m_request.station = static_cast<std::uint8_t>(to.station);
  m_request.tag = write ? kManagerWriteTag : kManagerReadTag;
  m_request.byteCount = static_cast<std::uint16_t>(write ? 10 + 2 * words : 10);
  m_request.rack = static_cast<std::uint8_t>(to.rack);
  m_request.slot = static_cast<std::uint8_t>(to.slot);
  m_request.command = command;
  m_request.address = address;
  m_request.wordCount = words;
  int length = m_request.Encode(m_frame);
  if (write && words > 0) {
    std::memcpy(m_frame + length, data, 2u * words);
    length += 2 * words;
  }
  return length;
}

void ManagerExchange::Send(const ManagerTarget& to, int length) {
  m_link.SendCommMan(to.link, m_settings.driverId, m_settings.ipAddr, m_settings.ipPort, m_frame, length);
}

// Makes up to autoRetry receive calls, at least one, and each may last the whole reply wait. The
// value returned is that of the last call: 0 if it brought a frame for another request, negative
// if the link reported an error.
int ManagerExchange::Receive(const ManagerTarget& to, Reply reply) {
  const int calls = reply == Reply::kSingle ? 1 : std::max(1, m_settings.autoRetry);
  int result = 0;
  for (int i = 0; i < calls; ++i) {
    // Cleared before each call, so that the status afterwards belongs to the latest call.
    // WriteResending reads it directly.
    m_status = 0;
    std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
    result = ReceiveServingWindows(to.link);
    if (result <= 0) continue;
    if (AnswersRequest(result)) break;
    // A frame for another request (another rack or slot, an earlier read):
    // a poll that brought nothing of this one's, as the TCP route passes
    // over replies to other requests. Its bytes are nobody's reply.
    result = 0;
    std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
  }
  return result;
}

int ManagerExchange::ReceiveServingWindows(int link) {
  const int interval = m_progress ? m_progress->PumpIntervalMs() : 0;
  // Slicing the wait needs a pump interval, a clock and a positive wait. If one of them is
  // missing, a single library call does all the waiting.
  if (interval <= 0 || !m_clock || m_replyWait <= 0)
    return m_link.RecvCommMan(link, &m_status, m_replyBuffer, comm::io::ReplyWait::Ms(m_replyWait));
  // A "delivered" seen in one slice stays seen.
  Clock& clock = *m_clock;
  const qrv::ServedWait how{qrv::ServedWait::Kind::kReceive, [&clock] { return clock.NowMs(); }, interval,
                            [this] {
                              m_progress->PeekAndPump(false);
                              return false;
                            }};
  int seen = 0;
  const int result = qrv::WaitServingWindows(clock.NowMs() + m_replyWait, how, [&](int ms) {
                       const int received = m_link.RecvCommMan(link, &m_status, m_replyBuffer, comm::io::ReplyWait::Ms(ms));
                       if (m_status != 0) seen = m_status;
                       return received;
                     }).result;
  // If one slice reports delivered without data and a later one brings the frame with status 0,
  // this restores the delivered status. ReplyMatches would otherwise refuse a good reply.
  if (m_status == 0) m_status = seen;
  return result;
}

bool ManagerExchange::AnswersRequest(int length) const {
  // Tag, rack and slot echo the request's; the byte count counts the rack,
  // slot and status word, and a read's words unless the module refused it.
  if (length < kManagerReplyHeader) return false;
  // Words in the reply are big-endian: the tag is at offset 1 and the byte count at offset 3,
  // followed by rack and slot at 5 and 6.
  const auto word = [this](int at) { return static_cast<std::uint16_t>(m_replyBuffer[at] << 8 | m_replyBuffer[at + 1]); };
  if (word(1) != m_request.tag || m_replyBuffer[5] != m_request.rack || m_replyBuffer[6] != m_request.slot)
    return false;
  const std::uint16_t count = word(3);
  if (m_request.tag == kManagerWriteTag) return count == 4;
  // For a read of 9 words the count is 4 + 18 = 22, or 4 if the module refused it. A refusal is
  // accepted here because it does answer the request, so polling ends; Read's own length check
  // then turns down a reply without the words.
  return count == 4 || count == 4 + 2 * m_request.wordCount;
}

// An empty result of 0 fails as well, through the header length test in AnswersRequest.
bool ManagerExchange::ReplyMatches(int result) const {
  if (result < 0 || m_status != kDelivered) return false;
  return AnswersRequest(result);
}

// m_reply is parsed only on success, so after a false it still holds whatever an earlier exchange
// left in it.
bool ManagerExchange::Write(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                            const std::uint8_t* data, std::size_t bytes, Reply reply) {
  if (bytes > kLargestData) return false;
  Send(to, BuildFrame(to, command, address, data, bytes, true));
  if (!ReplyMatches(Receive(to, reply))) return false;
  m_reply.ParseHeader(m_replyBuffer);
  return true;
}

// out must have room for 2 * words bytes. It is written only after all checks have passed, so a
// failed read leaves it untouched; ReadStatus depends on that.
bool ManagerExchange::Read(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                           std::size_t words, std::uint8_t* out, Reply reply) {
  if (2 * words > kLargestData) return false;
  Send(to, BuildFrame(to, command, address, nullptr, 2 * words, false));
  const int result = Receive(to, reply);
  // Has to come before the length check: it rules out a negative result, which the cast to an
  // unsigned size would turn into a huge length.
  if (!ReplyMatches(result)) return false;
  // A reply that ends before the asked words is refused rather than read as zeros.
  if (static_cast<std::size_t>(result) < kManagerReplyHeader + 2 * words) return false;
  m_reply.ParseHeader(m_replyBuffer);
  std::memcpy(out, m_replyBuffer + kManagerReplyHeader, 2 * words);
  return true;
}

// Returns 1 on success, -1 when the status is not delivered, and -2 when the data is too large or
// the tries run out. The frame is built once and sent again as it is. A module may therefore get
// the same write more than once, so use this only for writes that can be repeated without harm.
int ManagerExchange::WriteResending(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                                   const std::uint8_t* data, std::size_t bytes) {
  if (bytes > kLargestData) return -2;
  const int length = BuildFrame(to, command, address, data, bytes, true);
  const int tries = std::max(1, m_settings.autoRetry);
  for (int i = 0; i < tries; ++i) {
    Send(to, length);
    Pump();
    std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
    const int result = Receive(to, Reply::kSingle);
    // Resending is meant for a delivered request whose reply is missing or does not match; with
    // another status the loop ends at once.
    if (m_status != kDelivered) return -1;
    if (ReplyMatches(result)) {
      m_reply.ParseHeader(m_replyBuffer);
      return 1;
    }
    // Gives the module time before the next send. Without a clock the next try follows
    // immediately.
    if (m_clock) PauseServingWindows(*m_clock, m_progress, m_replyWait);
  }
  return -2;
}

void ManagerExchange::Pump() {
  if (m_progress) m_progress->PeekAndPump(false);
}

// The address counts words while at counts bytes. For 500 bytes in chunks of 200, the exchanges
// are 200 bytes at offset 0, 200 at offset 200 with the address 100 higher, and 100 at offset 400
// with the address 200 higher. Zero bytes return 1 without an exchange, and a result other than 1
// stops the loop and is passed on. chunk must be even and above zero, or the address would drift
// or the loop would not end.
int ManagerExchange::ForEachChunk(
    std::uint32_t address, std::size_t bytes, std::size_t chunk,
    const std::function<int(std::uint32_t address, std::size_t at, std::size_t length)>& exchange,
    const std::function<void()>& afterFullChunk) {
  std::size_t remaining = bytes;
  std::size_t at = 0;
  while (remaining > 0) {
    Pump();
    const std::size_t length = std::min(remaining, chunk);
    const int result = exchange(address, at, length);
    if (result != 1) return result;
    // A last chunk that is exactly full also counts, since this runs before the loop is left.
    if (length == chunk && afterFullChunk) afterFullChunk();
    // Leaving on a short chunk keeps the unsigned remaining from wrapping in the subtraction.
    if (length < chunk || remaining == chunk) break;
    remaining -= chunk;
    at += chunk;
    address += static_cast<std::uint32_t>(chunk / 2);
  }
  return 1;
}

// chunk may be at most 980 bytes, or Write refuses the first full one. After a failure the chunks
// already written stay in the module.
bool ManagerExchange::WriteImage(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                                 const std::vector<std::uint8_t>& image, std::size_t chunk,
                                 const std::function<void()>& afterFullChunk) {
  return ForEachChunk(
             address, image.size(), chunk,
             [&](std::uint32_t a, std::size_t at, std::size_t length) {
               return Write(to, command, a, image.data() + at, length) ? 1 : 0;
             },
             afterFullChunk) == 1;
}

// bytes must be even, because the length is halved into words and an odd last byte would not be
// read. After a failure out keeps the chunks read so far, unlike ControllerRoute::ReadChunked,
// which hands over nothing.
bool ManagerExchange::ReadImage(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                                std::uint8_t* out, std::size_t bytes, std::size_t chunk,
                                const std::function<void()>& afterFullChunk) {
  return ForEachChunk(
             address, bytes, chunk,
             [&](std::uint32_t a, std::size_t at, std::size_t length) {
               return Read(to, command, a, length / 2, out + at) ? 1 : 0;
             },
             afterFullChunk) == 1;
}

// Keeps WriteResending's codes instead of a bool, so the caller can tell an undelivered request
// (-1) from used-up tries (-2). An empty image gives 1.
int ManagerExchange::WriteImageResending(const ManagerTarget& to, std::uint16_t command, std::uint32_t address,
                                         const std::vector<std::uint8_t>& image, std::size_t chunk,
                                         const std::function<void()>& afterFullChunk) {
  return ForEachChunk(
      address, image.size(), chunk,
      [&](std::uint32_t a, std::size_t at, std::size_t length) {
        return WriteResending(to, command, a, image.data() + at, length);
      },
      afterFullChunk);
}

}  // namespace blx
