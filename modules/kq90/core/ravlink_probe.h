// KQ-90's probe over the module's own communication object.
#pragma once

#include "comm/ravlink.h"
#include "modules/kq90/core/search_links.h"

namespace kq90 {

// The overrides with a body here pass arguments and results through unchanged, so the search sees
// m_link's own return codes and they must keep ProbeLink's meanings, such as above 0 for a waiting
// datagram. SlotSearch holds the probe by reference, so the probe, and m_link with it, must
// outlive the search.
class RavlinkProbe : public ProbeLink {
 public:
  int GetSocketConnNum() override { return m_link.GetSocketConnNum(); }
  int OpenSocket(int conn, std::uint32_t addrHostOrder, int remotePort) override;
  int OpenSerial(int modbusMode, int port, int baud, int dataBits, int parity, int stopBits) override;
  void CloseSerial(int port) override { m_link.CloseSerial(port); }
  void CloseSocket(int conn) override { m_link.CloseSocket(conn); }
  int SendData(int conn, const std::uint8_t* data, int length) override;
  int ReadSelect(int conn, int milliseconds) override { return m_link.ReadSelect(conn, milliseconds); }
  int RecvData(int conn, std::uint8_t* buffer, int capacity) override;
  int Request(int port, int station, int function, const std::uint8_t* data, int length) override;
  int Response(int port, std::uint8_t* buffer) override;

 private:
  CRavlink m_link;
};

}  // namespace kq90
