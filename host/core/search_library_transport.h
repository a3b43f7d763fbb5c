// The device search's links through the communication libraries: serial
// and the controller's Modbus through CRavlink, the UDP search through
// Zentlink, the manager through CRavlink's manager link.
//
// The search's UDP port is 20006; QRV_CONFIG_PORT replaces it so tests
// can run beside each other (read as every program reads it, comm/io/knobs.h).
#pragma once

#include "host/core/search_transport.h"

struct ZentlinkApi;
class CRavlink;

namespace qrv::host {

class LibrarySearchTransport : public SearchTransport {
 public:
  LibrarySearchTransport(const ZentlinkApi& zentlink, CRavlink& ravlink)
      : m_zentlink(zentlink), m_ravlink(ravlink) {}

  std::unique_ptr<ModbusPort> OpenSerialModbus(const LinkSettings& settings) override;
  std::unique_ptr<SearchPort> OpenSerialSearch(int comPort, int replyWaitMs) override;
  std::unique_ptr<SearchPort> OpenUdpSearch(std::uint32_t addressHostOrder) override;
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override;
  int QueryManagerPort() override;
  std::unique_ptr<SearchPort> OpenManagerSearch(int managerPort, int driverId,
                                                std::uint32_t deviceAddress) override;

 private:
  const ZentlinkApi& m_zentlink;
  CRavlink& m_ravlink;
};

int SearchUdpPort();

}  // namespace qrv::host
