/*
 * Carries window frames to a module through a controller's control registers and brings the
 * answers back. WriteChunked and ReadChunked cut an image into frames and pass them one by one to
 * Exchange, which writes the window, runs the handshake in ExchangeViaPlc and reads the window
 * back. Replies on this path come in through ReceiveKestoCR, which shares the waiting between the
 * progress sink's windows and the link library. The order write, handshake, read-back is fixed,
 * because the window registers serve both directions. A failed step ends the whole transfer, and
 * its Step value tells the caller which one it was.
 */
#include "brellix/core/transfer/controller_route.h"

#include <algorithm>

#include "brellix/core/served_pause.h"
#include "brellix/core/transfer/timeout_wait.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {

constexpr int kUnit = 1;
constexpr int kRegisterReadFunction = 35;
constexpr int kRegisterWriteFunction = 36;
// The handshake's doubling never waits or sleeps longer than this or Timeout.
constexpr int kMinWaitCap = 1000;

using Answer = std::array<std::uint8_t, kWindowBufferSize>;

}  // namespace

// The project is copied, but the link is held by reference, so the link must outlive the route.
ControllerRoute::ControllerRoute(const TransferProject& project, ControllerLink& link)
    : m_project(project), m_link(link) {}

int ControllerRoute::Param(int index) const { return m_project.records.comm[index]; }

int ControllerRoute::ReplyWait() const {
  return ReplyWaitOf(Param(kTimeout), Tcp() ? kShortestReplyWait : kSerialControllerReplyWait);
}

bool ControllerRoute::Tcp() const { return Param(kCommType) == 1; }

// The loop stops doubling once the cap is reached, so a large exponent cannot overflow. With
// TCPDelay 50 and a reply wait of 500, the cap is 1000 and exponents 0 to 5 give 50, 100, 200,
// 400, 800 and 1000. A zero or negative delay gives 0 at every exponent.
int ControllerRoute::HandshakeWait(int exponent) const {
  const std::int64_t cap = std::max(ReplyWait(), kMinWaitCap);
  std::int64_t wait = std::max(Param(kTCPDelay), 0);
  for (int k = 0; k < exponent && wait < cap; ++k) wait *= 2;
  return static_cast<int>(std::min(wait, cap));
}

// ReadSelect goes in as a callback, so the shared helper chooses how long each single wait lasts.
int ControllerRoute::SelectServingWindows(int handle, int milliseconds) {
  return blx::SelectServingWindows(m_project.clock, m_project.progress, milliseconds,
                                   [&](int ms) { return m_link.ReadSelect(handle, ms); });
}

int ControllerRoute::ReceiveKestoCR(int handle, int selectMs, int* status, std::uint8_t* buffer) {
  int wait = ReplyWait();
  // A serial reply, which the library would await in one call, is awaited
  // here while windows need serving; the library then reads what came.
  if (selectMs < 0 && m_project.progress.PumpIntervalMs() > 0) selectMs = wait;
  // Any result but 1, an error as well as a timeout, drops the library's wait to
  // kNothingArrivedWait. Without this the library would wait the full reply time a second time for
  // a reply that did not come.
  if (selectMs >= 0 && SelectServingWindows(handle, selectMs) != 1) wait = kNothingArrivedWait;
  return m_link.ResponseKestoCR(Param(kCommType), handle, status, buffer, comm::io::ReplyWait::Ms(wait));
}

int ControllerRoute::ReceiveModbus(int handle, int* length, int* function, std::uint8_t* buffer) {
  int wait = ReplyWait();
  // With no pump interval the select is skipped and the library does the whole wait itself.
  if (m_project.progress.PumpIntervalMs() > 0 && SelectServingWindows(handle, wait) != 1) wait = kNothingArrivedWait;
  return m_link.Response(Param(kCommType), handle, length, function, buffer, comm::io::ReplyWait::Ms(wait));
}

void ControllerRoute::Pump() { m_project.progress.PeekAndPump(false); }

bool ControllerRoute::WriteStateRegister(int handle, int station, int position, int reg, std::uint16_t value) {
  // High byte first: value 1 goes out as 0, 1. ExchangeViaPlc reads the state the same way, with
  // the low byte at index 1.
  const std::uint8_t data[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  const int type = Param(kCommType);
  if (m_link.RequestKestoCR(type, handle, station, kUnit, kRegisterWriteFunction, position, reg, 1, data) < 0) return false;
  Answer answer{};
  int status = 0;
  // Success needs both a non-negative result and status 1. On TCP the reply is awaited by select;
  // a serial link passes -1 and leaves the choice to ReceiveKestoCR.
  return ReceiveKestoCR(handle, Tcp() ? ReplyWait() : -1, &status, answer.data()) >= 0 && status == 1;
}

bool ControllerRoute::ExchangeViaPlc(int handle, int station, int position) {
  // The state has to be cleared before the request is set. A 2 left from the previous exchange
  // would otherwise end the first poll at once, before the module had dealt with the new frame.
  if (!WriteStateRegister(handle, station, position, CR_TRANSFER_STATE, 0)) return false;
  if (!WriteStateRegister(handle, station, position, CR_TRANSFER_REQUEST, 1)) return false;
  const int type = Param(kCommType);
  // An AutoRetry of 0 or less means no poll at all: the result is false although both registers
  // were written.
  const int polls = Param(kAutoRetry);
  for (int i = 0; i < polls; ++i) {
    Pump();
    Answer answer{};
    m_link.RequestKestoCR(type, handle, station, kUnit, kRegisterReadFunction, position, CR_TRANSFER_STATE, 1, nullptr);
    int status = 0;
    // The state is the register's second byte: an answer without it is no state.
    const int n = ReceiveKestoCR(handle, Tcp() ? HandshakeWait(i) : -1, &status, answer.data());
    if (n >= 2 && status == 1 && answer[1] == 2) return true;
    // On TCP the pause after a poll is twice that poll's reply wait until the cap is reached: with
    // TCPDelay 50, poll 0 waits up to 50 ms and then pauses 100, poll 1 waits 100 and pauses 200.
    // A serial link has no pause here.
    if (Tcp()) PauseServingWindows(m_project.clock, &m_project.progress, HandshakeWait(i + 1));
  }
  return false;
}

// The returned Step names the phase that failed, and Code turns it into the routine's result: with
// base 1, kWrite becomes -1, kHandshake -2 and kEcho -3. A read-back request that cannot be sent
// counts as kEcho too.
ControllerRoute::Step ControllerRoute::Exchange(int handle, int station, int position, const WindowFrame& frame,
                                                bool readSelect, Answer& answer) {
  const int type = Param(kCommType);
  // This governs the window write and the read-back alone. The handshake looks only at the link
  // type, so its TCP waits stay even when readSelect is false.
  const bool wait = readSelect && Tcp();
  int status = 0;
  answer.fill(0);
  if (m_link.RequestKestoCR(type, handle, station, kUnit, kRegisterWriteFunction, position, CR_DATA_WINDOW,
                            frame.registersWritten, frame.bytes.data()) < 0)
    return Step::kWrite;
  if (ReceiveKestoCR(handle, wait ? ReplyWait() : -1, &status, answer.data()) < 0 || status != 1)
    return Step::kWrite;

  if (!ExchangeViaPlc(handle, station, position)) return Step::kHandshake;

  // The buffer and status still hold the reply to the write. Clearing both keeps those leftovers
  // from passing as the read-back's echo.
  answer.fill(0);
  status = 0;
  if (m_link.RequestKestoCR(type, handle, station, kUnit, kRegisterReadFunction, position, CR_DATA_WINDOW,
                            frame.registersRead, nullptr) < 0)
    return Step::kEcho;
  // An answer shorter than its read-back is never used.
  const int n = ReceiveKestoCR(handle, wait ? ReplyWait() : -1, &status, answer.data());
  // Registers are two bytes wide, so a read-back of 40 registers must bring at least 80 bytes. The
  // echoed code is the low byte of the first register.
  if (n < 2 * frame.registersRead || status != 1 || answer[1] != frame.code) return Step::kEcho;
  return Step::kDone;
}

// The address counts 16-bit words, so it moves by half a chunk. An image of 150 bytes from address
// 0 goes out as 70 bytes at 0, 70 at 35 and 10 at 70, with afterFullChunk run twice. Frames
// written before a failure are not taken back.
ControllerRoute::Step ControllerRoute::WriteChunked(int handle, int station, int position, std::uint8_t code,
                                                    std::uint32_t address, const std::vector<std::uint8_t>& image,
                                                    bool readSelect, const std::function<void()>& afterFullChunk) {
  Answer answer{};
  std::size_t remaining = image.size();
  std::size_t source = 0;
  while (remaining) {
    Pump();
    const int n = static_cast<int>(std::min<std::size_t>(remaining, kWriteChunk));
    // Only the groups frame carries the full 32-bit address; the other codes get its low 16 bits.
    const WindowFrame frame =
        code == WIN_WRITE_GROUPS
            ? BuildWriteGroupsFrame(address, image.data() + source, n)
            : BuildWriteFrame(code, static_cast<std::uint16_t>(address), image.data() + source, n);
    const Step s = Exchange(handle, station, position, frame, readSelect, answer);
    if (s != Step::kDone) return s;
    address += kWriteChunk / 2;
    source += kWriteChunk;
    // A short chunk is the last one. Leaving here also keeps the unsigned remaining from wrapping
    // below zero in the subtraction.
    if (n < kWriteChunk) break;
    remaining -= kWriteChunk;
    if (afterFullChunk) afterFullChunk();
  }
  return Step::kDone;
}

// The bytes gather in a local vector that replaces image only at the end, so a failed read leaves
// the caller's image as it was. For 200 bytes of a non-group code the chunks are 76, 76 and 48,
// with the address moving by 38. A zero or negative length exchanges nothing and leaves image
// empty.
ControllerRoute::Step ControllerRoute::ReadChunked(int handle, int station, int position, std::uint8_t code,
                                                   std::uint32_t address, int length,
                                                   std::vector<std::uint8_t>& image,
                                                   const std::function<void()>& afterFullChunk) {
  const bool groups = code == WIN_READ_GROUPS;
  const int chunk = groups ? kGroupReadChunk : kReadChunk;
  std::vector<std::uint8_t> read(static_cast<std::size_t>(std::max(length, 0)), 0);
  Answer answer{};
  std::size_t remaining = read.size();
  std::size_t target = 0;
  while (remaining) {
    Pump();
    const int n = static_cast<int>(std::min<std::size_t>(remaining, chunk));
    // The groups builder takes its size as n / 2, the other one as n bytes.
    const WindowFrame frame =
        groups ? BuildReadGroupsFrame(address, n / 2) : BuildReadFrame(code, static_cast<std::uint16_t>(address), n);
    const Step s = Exchange(handle, station, position, frame, true, answer);
    if (s != Step::kDone) return s;
    // Exchange made sure the answer holds the whole read-back, data included.
    std::copy_n(answer.begin() + frame.dataOffset, n, read.begin() + static_cast<std::ptrdiff_t>(target));
    address += chunk / 2;
    target += chunk;
    if (n < chunk) break;
    remaining -= chunk;
    if (afterFullChunk) afterFullChunk();
  }
  image = std::move(read);
  return Step::kDone;
}

// Works on the project's own sink by reference, so the sink must outlive this scope.
ProgressScope::ProgressScope(const TransferProject& project, int textId, int upper) : m_sink(project.progress) {
  Notifier& texts = project.notifier;
  m_sink.GoModal(texts.UiText(9));
  m_sink.SetRange(0, upper, 1);
  m_sink.SetText(texts.UiText(textId));
}

ProgressScope::~ProgressScope() { m_sink.Close(); }

}  // namespace blx
