// What the device search needs from the links, behind one interface so the
// search runs against the communication libraries in the program and
// against scripted links in tests. A null port means the link did not
// open; a port closes its link when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "comm/slots/slot_scan.h"
#include "host/core/link_settings.h"
#include "host/core/search_frame.h"

namespace qrv::host {

// A link carrying configuration-protocol frames.
class SearchPort {
 public:
  virtual ~SearchPort() = default;
  // Bytes sent, or 0 and below on failure.
  virtual int Send(const Bytes& frame) = 0;
  // True when a reply waits within the time.
  virtual bool WaitForReply(int milliseconds) = 0;
  // One reply (a datagram; on a serial line the bytes of one frame); empty
  // when nothing came.
  virtual Bytes Receive() = 0;
};

// A Modbus master on an open link.
class ModbusPort {
 public:
  virtual ~ModbusPort() = default;
  // The data bytes of a checked reply, nullopt when there was none.
  virtual std::optional<Bytes> Request(int function, const Bytes& data) = 0;
};

class SearchTransport {
 public:
  virtual ~SearchTransport() = default;
  // The serial port of the settings with their own format and Modbus mode.
  virtual std::unique_ptr<ModbusPort> OpenSerialModbus(const LinkSettings& settings) = 0;
  // The serial port at the protocol's own 19200 8N1.
  virtual std::unique_ptr<SearchPort> OpenSerialSearch(int comPort, int replyWaitMs) = 0;
  // UDP to the search port of addressHostOrder (broadcast allowed).
  virtual std::unique_ptr<SearchPort> OpenUdpSearch(std::uint32_t addressHostOrder) = 0;
  // The links of the slot scan to the Modbus TCP ports of the controllers
  // found; null when there are none.
  virtual std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() = 0;
  // The manager's TCP port, or -1 when no manager answered.
  virtual int QueryManagerPort() = 0;
  // The manager connection; frames go to the device through driverId.
  virtual std::unique_ptr<SearchPort> OpenManagerSearch(int managerPort, int driverId,
                                                        std::uint32_t deviceAddress) = 0;
  // A steady clock in milliseconds: where the search's deadline lies.
  virtual std::int64_t NowMs();
};

}  // namespace qrv::host
