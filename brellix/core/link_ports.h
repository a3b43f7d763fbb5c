// The link opens and closes of the document's transfer commands: a serial
// port or a TCP connection on the process's link library. The program uses
// RavlinkPorts; tests and the fuzz targets pass a stand-in, so no command run
// on made-up settings ever opens a real port or reaches another machine.
#pragma once

#include <cstdint>

#include "brellix/core/services.h"

class CRavlink;

namespace blx {

class LinkPorts {
 public:
  virtual ~LinkPorts() = default;
  // The port number, or -1. modbusMode: 1 ASCII, 2 RTU.
  virtual int OpenSerial(int port, int baud, int formatCode, int modbusMode) = 0;
  // A TCP connection to addrHostOrder:port in Modbus mode 2; its number, or -1.
  virtual int OpenTcp(std::uint32_t addrHostOrder, int port) = 0;
  virtual void CloseSerial(int port) = 0;
  virtual void CloseSocket(int conn) = 0;
};

// A TCP connect to an address that does not answer waits the whole connect
// time-out: while progress wants serving, the windows are served meanwhile,
// as in a transfer's wait for a reply.
class RavlinkPorts : public LinkPorts {
 public:
  RavlinkPorts(CRavlink& link, Clock& clock, ProgressSink& progress)
      : m_link(link), m_clock(clock), m_progress(progress) {}
  int OpenSerial(int port, int baud, int formatCode, int modbusMode) override;
  int OpenTcp(std::uint32_t addrHostOrder, int port) override;
  void CloseSerial(int port) override;
  void CloseSocket(int conn) override;

 private:
  CRavlink& m_link;
  Clock& m_clock;
  ProgressSink& m_progress;
};

}  // namespace blx
