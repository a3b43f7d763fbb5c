// Serial setting detection and speed setup on an open serial link: the scan
// tries every speed and character format until the device on the COM port
// answers Modbus function 17; the speed setup asks the device to change its
// own speed and format with the vendor function 100.
#pragma once

#include <cstdint>

#include "comm/io/reply_wait.h"

#include "brellix/core/transfer_project.h"

struct RavlinkLineSettings;
class CRavlink;

namespace blx {

// The calls the two make on the open serial link.
class SerialSetupLink {
 public:
  virtual ~SerialSetupLink() = default;
  // The port's current line settings; false when the port is not open.
  virtual bool GetDeviceCB(int port, RavlinkLineSettings& settings) = 0;
  // Applies them to the open port; false when the port refuses.
  virtual bool SetDeviceCB(int port, const RavlinkLineSettings& settings) = 0;
  virtual int Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
                      int length) = 0;
  // Waits up to replyWait for the reply (its own: the library's own wait).
  virtual int Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
                       comm::io::ReplyWait replyWait) = 0;
  virtual int GetSerialFormat(int dataBits, int parity, int stopBits) = 0;
  // Above 0 when data waits within the time; a line that cannot tell says
  // so at once, and Response waits instead.
  virtual int ReadSelect(int /*handle*/, int /*milliseconds*/) { return 1; }
};

class RavlinkSerialSetupLink : public SerialSetupLink {
 public:
  explicit RavlinkSerialSetupLink(CRavlink& link) : m_link(link) {}
  bool GetDeviceCB(int port, RavlinkLineSettings& settings) override;
  bool SetDeviceCB(int port, const RavlinkLineSettings& settings) override;
  int Request(int linkType, int handle, int station, int function, const std::uint8_t* data, int length) override;
  int Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
               comm::io::ReplyWait replyWait) override;
  int GetSerialFormat(int dataBits, int parity, int stopBits) override;
  int ReadSelect(int handle, int milliseconds) override;

 private:
  CRavlink& m_link;
};

// High nibble the format's f + 1, low nibble the speed's b (0 for a speed
// the device does not know).
std::uint8_t SpeedSetupCode(int baudRate, int formatCode);

class SerialSetup {
 public:
  SerialSetup(const TransferProject& project, SerialSetupLink& link) : m_project(project), m_link(link) {}

  // The 60 trials in turn, each waiting the project's Timeout for its
  // answer; true with both outs set at the first answer.
  // False when nothing answered, the user cancelled or a trial could not be
  // applied to the port.
  bool ScanSerialPorts(int handle, int& baudRate, int& formatCode);
  // True when the device answered function 100 (an exception reply is no answer).
  bool SendCommSpeedSetup(int handle, int baudRate, int formatCode);

 private:
  TransferProject m_project;
  SerialSetupLink& m_link;
};

}  // namespace blx
