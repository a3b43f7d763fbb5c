/*
 * Forwards the serial link's calls to the communication library and runs two exchanges on top of
 * them. The scan reads the port's line settings, overwrites speed, data bits, parity and stop bits
 * for one combination after another, sends a request each time and ends at the first answer. The
 * pair it hands back, a baud rate and the library's format code, has the form that the speed setup
 * packs into a single byte. Both need the handle of an open port, and both take their reply wait
 * from the project's Timeout.
 */
#include "brellix/core/transfer/serial_setup.h"

#include <algorithm>
#include <array>

#include "brellix/core/served_pause.h"
#include "brellix/core/transfer/timeout_wait.h"
#include "brellix/core/transfer_project.h"
#include "comm/ravlink.h"
#include "platform/text_util.h"

namespace blx {

namespace {
constexpr int kSerial = 0;
constexpr int kBroadcastStation = 0;
constexpr int kReportSlaveId = 17;
constexpr int kSpeedSetup = 100;
// A Modbus exception reply carries the request's function with this bit set, so a refused function
// 100 comes back as 228.
constexpr int kExceptionBit = 0x80;
// The product of the four tables below, 5 speeds x 2 data sizes x 3 parities x 2 stop codes. It
// sets the progress range, so it must change with them.
constexpr int kTrials = 60;
constexpr int kBauds[] = {9600, 19200, 38400, 57600, 115200};
constexpr int kDataBits[] = {7, 8};
constexpr int kParities[] = {0, 1, 2};  // none, odd, even
constexpr int kStopCodes[] = {0, 2};    // one, two stop bits
}  // namespace

bool RavlinkSerialSetupLink::GetDeviceCB(int port, RavlinkLineSettings& settings) {
  // The settings are copied out, so a caller can change its copy and nothing reaches the port
  // before SetDeviceCB. On false the caller's struct is left as it was.
  const RavlinkLineSettings* current = m_link.GetDeviceCB(port);
  if (!current) return false;
  settings = *current;
  return true;
}
bool RavlinkSerialSetupLink::SetDeviceCB(int port, const RavlinkLineSettings& settings) {
  return m_link.SetDeviceCB(port, settings);
}
int RavlinkSerialSetupLink::Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
                                    int length) {
  return m_link.Request(linkType, handle, station, function, data, length);
}
int RavlinkSerialSetupLink::Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
                                     comm::io::ReplyWait replyWait) {
  return m_link.Response(linkType, handle, length, function, buffer, replyWait);
}

int RavlinkSerialSetupLink::ReadSelect(int handle, int milliseconds) { return m_link.ReadSelect(handle, milliseconds); }

int RavlinkSerialSetupLink::GetSerialFormat(int dataBits, int parity, int stopBits) {
  return m_link.GetSerialFormat(dataBits, parity, stopBits);
}

std::uint8_t SpeedSetupCode(int baudRate, int formatCode) {
  int b = 0;
  switch (baudRate) {
    case 9600: b = 5; break;
    case 19200: b = 6; break;
    case 38400: b = 7; break;
    case 57600: b = 8; break;
    case 115200: b = 9; break;
    default: break;
  }
  // Codes 8 and 9 share one value, as do 10 and 11; anything outside 0 to 11 ends up like format
  // 0. For 19200 and format 3 the byte is (3 + 1) << 4 | 6 = 0x46, for 115200 and format 9 it is
  // 0x99.
  int f = 0;
  if (formatCode >= 0 && formatCode <= 7) f = formatCode;
  else if (formatCode == 8 || formatCode == 9) f = 8;
  else if (formatCode == 10 || formatCode == 11) f = 10;
  return static_cast<std::uint8_t>((f + 1) << 4 | b);
}

bool SerialSetup::ScanSerialPorts(int handle, int& baudRate, int& formatCode) {
  ProgressSink& progress = m_project.progress;
  Notifier& texts = m_project.notifier;
  const CommParam& comm = m_project.records.comm;
  progress.GoModal(texts.UiText(176));
  progress.SetRange(0, kTrials, 1);
  progress.ShowCancelButton();
  const std::string trialText = texts.UiText(177);
  const char* mode = comm[kTransMode] == 0 ? "ASCII" : comm[kTransMode] == 1 ? "RTU" : "";
  // Each trial waits the project's Timeout (0 or below: the library's own).
  const int replyWait = ReplyWaitOf(comm[kTimeout]);
  bool cancelled = false;
  bool found = false;
  for (int baud : kBauds) {
    for (int bits : kDataBits) {
      for (int parity : kParities) {
        for (int stopCode : kStopCodes) {
          progress.StepIt();
          // After a cancel the bar still runs out, but nothing more is sent.
          if (progress.PeekAndPump(true)) cancelled = true;
          if (cancelled || found) continue;
          const int stopBits = stopCode == 0 ? 1 : 2;
          progress.SetText(platform::FormatC("%s : COM%d, %d, %d, %c, %d, %s", trialText.c_str(), comm[kComPortNum],
                                             baud, bits, "NOE"[parity], stopBits, mode));
          // Read again for each trial, so the fields the scan does not set keep the values the
          // port has.
          RavlinkLineSettings line;
          if (!m_link.GetDeviceCB(handle, line)) {
            progress.Close();
            return false;
          }
          line.baudRate = baud;
          line.dataBits = bits;
          line.parity = parity;
          line.stopBits = stopBits;
          // A refused combination ends the whole scan, not just this trial, and the progress
          // window has to be closed on this way out too.
          if (!m_link.SetDeviceCB(handle, line)) {
            progress.Close();
            return false;
          }
          std::array<std::uint8_t, 256> reply{};
          int length = 0, function = 0;
          m_link.Request(kSerial, handle, kBroadcastStation, kReportSlaveId, nullptr, 0);
          // The trial's wait serves the window (its Cancel too); the library
          // then reads what came, or finds nothing at once.
          int wait = replyWait;
          if (replyWait > 0 && progress.PumpIntervalMs() > 0 &&
              SelectServingWindows(m_project.clock, progress, replyWait,
                                   [&](int ms) { return m_link.ReadSelect(handle, ms); }) != 1)
            wait = kNothingArrivedWait;
          // Either sign is enough: a positive result or the echoed function 17. The reply's
          // content is not looked at, since being readable at these settings is all the trial
          // asks.
          if (m_link.Response(kSerial, handle, &length, &function, reply.data(), comm::io::ReplyWait::Ms(wait)) > 0 ||
              function == kReportSlaveId) {
            baudRate = baud;
            formatCode = m_link.GetSerialFormat(bits, parity, stopBits);
            found = true;
            break;
          }
          progress.PeekAndPump(false);
        }
        if (found) break;
      }
      if (found) break;
    }
    if (found) break;
  }
  progress.Close();
  return found && !cancelled;
}

bool SerialSetup::SendCommSpeedSetup(int handle, int baudRate, int formatCode) {
  const std::uint8_t data[4] = {0x01, 0x00, 0x01, SpeedSetupCode(baudRate, formatCode)};
  std::array<std::uint8_t, 256> reply{};
  int length = 0, function = 0;
  m_link.Request(kSerial, handle, kBroadcastStation, kSpeedSetup, data, 4);
  const int n = m_link.Response(kSerial, handle, &length, &function, reply.data(),
                                comm::io::ReplyWait::Ms(ReplyWaitOf(m_project.records.comm[kTimeout])));
  // An exception reply carries data too: only the function's own reply counts.
  if (function == (kSpeedSetup | kExceptionBit)) return false;
  return n > 0 || function == kSpeedSetup;
}

}  // namespace blx
