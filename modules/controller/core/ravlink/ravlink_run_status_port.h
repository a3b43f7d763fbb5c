// The run-status read on the document's own CRavlink object.
#pragma once

#include "comm/ravlink.h"
#include "modules/controller/core/run_status.h"

namespace ctl {

// Passes the run state read's steps on to one CRavlink object. A handle belongs to the link type
// it was opened with, and Close needs that same type to pick the serial or the socket call.
class RavlinkRunStatusPort : public RunStatusPort {
 public:
  explicit RavlinkRunStatusPort(CRavlink& ravlink) : m_r(ravlink) {}

  int OpenModbusTcp(std::uint32_t addrNetworkOrder) override;
  int ConnectTimeoutMs() override { return CRavlink::ConnectTimeoutMs(); }
  int ConnectSelect(int handle, int milliseconds) override { return m_r.ConnectSelect(handle, milliseconds); }
  // Takes the outcome of the earlier connect wait, so ConnectSelect comes before it.
  int FinishModbusTcp(int handle, comm::io::ReplyWait connectWait) override {
    return m_r.ConnectSocket(handle, connectWait);
  }
  int OpenHostSerial() override;
  void Close(int linkType, int handle) override;
  int GetModbusMode() override { return m_r.GetModbusMode(); }
  // Acts on the shared object, so the mode stays in force for its other users until it is set
  // back.
  void SetModbusMode(int mode) override { m_r.SetModbusMode(mode); }
  int Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
              int length) override {
    return m_r.Request(linkType, handle, station, function, data, length);
  }
  int ReadSelect(int handle, int milliseconds) override { return m_r.ReadSelect(handle, milliseconds); }
  int Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer) override {
    return m_r.Response(linkType, handle, length, function, buffer);
  }

 private:
  // Not owned; it must outlive this port.
  CRavlink& m_r;
};

}  // namespace ctl
