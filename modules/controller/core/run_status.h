// Whether the controller of a node runs: one discrete input (Modbus
// function 2, address 0x0C30) read over Modbus TCP to the node or over the
// host's serial port. Pages ask it before they write, since the controller
// takes new parameters only while it is stopped.
#pragma once

#include <cstdint>

#include "comm/io/reply_wait.h"
#include "modules/framework/core/document/module_ui.h"

namespace ctl {

enum class RunStatus { Stopped, Running, Unreadable };

// What the status read needs of the document's CRavlink object.
class RunStatusPort {
 public:
  virtual ~RunStatusPort() = default;
  // A handle with its connect begun, or negative when the link does not
  // open at once; ConnectSelect waits for the connect to be decided
  // (ReadSelect's shape), FinishModbusTcp ends it within connectWait: the
  // handle, or negative (closed) when it does not connect.
  virtual int OpenModbusTcp(std::uint32_t addrNetworkOrder) = 0;
  // How long a connect may wait: the library's own time-out.
  virtual int ConnectTimeoutMs() = 0;
  virtual int ConnectSelect(int handle, int milliseconds) = 0;
  virtual int FinishModbusTcp(int handle, comm::io::ReplyWait connectWait) = 0;
  virtual int OpenHostSerial() = 0;
  virtual void Close(int linkType, int handle) = 0;
  virtual int GetModbusMode() = 0;
  virtual void SetModbusMode(int mode) = 0;
  virtual int Request(int linkType, int handle, int station, int function,
                      const std::uint8_t* data, int length) = 0;
  virtual int ReadSelect(int handle, int milliseconds) = 0;
  // CRavlink::Response: *length the data bytes, *function the reply's
  // function code; the data bytes into buffer (at least 256 bytes).
  virtual int Response(int linkType, int handle, int* length, int* function,
                       std::uint8_t* buffer) = 0;
};

inline constexpr std::uint16_t kRunStatusInput = 0x0C30;
inline constexpr int kRunStatusWaitMs = 1500;
inline constexpr int kModbusRtuMode = 2;

// linkType: the link type the document was made on; nodeIp: the node's
// block-0 address, first octet in the top byte. The wait for the answer
// serves the windows through sink, as a transaction's waits do (a silent
// controller holds a page's Apply for the whole wait), and so does the
// connect's wait (an address that does not answer holds it for the whole
// connect time-out).
RunStatus ReadPlcRunStatus(RunStatusPort& port, int linkType, std::uint32_t nodeIp, fw::ProgressSink& sink);

}  // namespace ctl
