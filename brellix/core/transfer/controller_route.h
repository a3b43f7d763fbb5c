// The controller route of the transfers: a BLX module beside a Kesto
// controller is reached through the controller's control registers. Each
// window frame is written to register 120, started with the 116/117
// handshake (ExchangeViaPlc) and answered in the same window. The routines
// take the link handle, the station and the module position (extension +
// 99), leave the link open (the firmware and status reads close it on
// failure) and return 1 or a negative code naming the failed step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "brellix/core/transfer/controller_frames.h"
#include "brellix/core/transfer/controller_link.h"
#include "brellix/core/transfer_project.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

class ProgressSink;

class ControllerRoute : public PlcRoutines {
 public:
  // Outcome of one window exchange, in the order of its steps.
  enum class Step { kDone = 0, kWrite = 1, kHandshake = 2, kEcho = 3 };

  ControllerRoute(const TransferProject& project, ControllerLink& link);

  // The handshake of a frame already written: 117 cleared, 116 set, then
  // 117 polled until it reads 2, at most AutoRetry times.
  bool ExchangeViaPlc(int handle, int station, int position);

  // One frame: write, handshake, read-back with its echo. answer is the
  // cleared 512-byte answer buffer; readSelect false leaves out the TCP waits.
  Step Exchange(int handle, int station, int position, const WindowFrame& frame, bool readSelect,
                std::array<std::uint8_t, kWindowBufferSize>& answer);

  // The image in 70-byte frames from address (data/text: word address;
  // groups: 32-bit word offset); nothing for an empty image.
  Step WriteChunked(int handle, int station, int position, std::uint8_t code, std::uint32_t address,
                    const std::vector<std::uint8_t>& image, bool readSelect,
                    const std::function<void()>& afterFullChunk = {});
  // length bytes into image (resized) in 76-byte chunks (74 for groups).
  Step ReadChunked(int handle, int station, int position, std::uint8_t code, std::uint32_t address, int length,
                   std::vector<std::uint8_t>& image, const std::function<void()>& afterFullChunk = {});

  // The routines of the route, as transfer_routines.h lists them.
  BLX_PLC_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)

  // The document's link opening for the routines that open their own
  // (message 1 or 30 when it fails), and its closing; -1 closes nothing.
  int OpenLink();
  void CloseLink(int handle);

  // The upload found a module it could not add to the project.
  static constexpr int kUploadNotAdded = -4;
  // Item set upload: the set could not be added; a table claims more rows
  // than it holds.
  static constexpr int kItemSetNotAdded = -16;
  static constexpr int kItemRowsTooMany = -17;
  // BACnet upload: the head claims more objects than a map holds.
  static constexpr int kBacnetCountTooLarge = -16;
  // Group-list upload: a length no project can produce; an image that
  // passes its check value but does not read; the list could not be added.
  static constexpr int kGroupListTooLarge = -5;
  static constexpr int kGroupListUnreadable = -6;
  static constexpr int kGroupListNotAdded = -7;
  // Sequence download: more entries than the module's area holds.
  static constexpr int kSequenceTooLong = -20;

 private:
  bool Tcp() const;
  int Param(int index) const;
  // The project's Timeout as the wait for one reply (ReplyWaitOf): on a
  // serial line at least the half second a controller's scan may take.
  int ReplyWait() const;
  // Capped doubling wait: TCPDelay x 2^exponent, at most max(Timeout, 1000 ms).
  int HandshakeWait(int exponent) const;
  // The reply to the control-register request just sent. selectMs >= 0 (a
  // TCP link's explicit wait): that wait is the whole wait, and when nothing
  // came in it the library only takes what has arrived. selectMs < 0: the
  // library waits the project's Timeout.
  int ReceiveKestoCR(int handle, int selectMs, int* status, std::uint8_t* buffer);
  // ReadSelect's wait, with the windows served during it when they need
  // it (the progress sink's interval): 1 when a reply waits.
  int SelectServingWindows(int handle, int milliseconds);
  // The reply to a plain Modbus request, waited for up to Timeout.
  int ReceiveModbus(int handle, int* length, int* function, std::uint8_t* buffer);
  bool WriteStateRegister(int handle, int station, int position, int reg, std::uint16_t value);
  void Pump();
  void CloseAfterFailedRead(int handle);
  // A description image from a text address: its length word first, then
  // 76-byte chunks until the whole image (length word included) is in, at
  // most 7682 bytes.
  Step ReadDescriptionImage(int handle, int station, int position, std::uint16_t address,
                            std::vector<std::uint8_t>& image);
  static int Code(Step s, int base) { return s == Step::kDone ? 1 : -(base + static_cast<int>(s) - 1); }

  TransferProject m_project;
  ControllerLink& m_link;
};

// A routine's modal progress window: title UI text 9, closed on every return.
class ProgressScope {
 public:
  ProgressScope(const TransferProject& project, int textId, int upper);
  ~ProgressScope();
  ProgressSink& operator*() { return m_sink; }
  ProgressSink* operator->() { return &m_sink; }

 private:
  ProgressSink& m_sink;
};

}  // namespace blx
