// The family's link: the document's own CRavlink, whose serial side carries
// the configuration protocol through the controller's control registers.
// A request sent on a serial link is exchanged whole through the tunnel;
// the next receive hands back the device's reply.
#pragma once

#include <optional>
#include <vector>

#include "modules/framework/core/links/ravlink_device_link.h"
#include "modules/controller/core/control_register_tunnel.h"

namespace ctl {

class TunnelDeviceLink : public fw::RavlinkDeviceLink, private RegisterPort {
 public:
  explicit TunnelDeviceLink(const fw::ModuleProfile& profile) : m_tunnel(*this, profile) {}

  // Serial: the host's port, baud rate and format, whatever is asked.
  int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) override;
  int SendData(const std::uint8_t* data, int length) override;
  int RecvData(std::uint8_t* buffer, int capacity) override;
  int ReadSelect(int milliseconds) override;

 private:
  bool Serial() const { return Handle() >= 0 && OpenType() == fw::kLinkSerial; }
  int RequestKestoCR(int unit, int function, int position, int controlRegister, int wordCount,
                     const std::uint8_t* data) override;
  int ResponseKestoCR(int* status, std::uint8_t* buffer) override;
  int Request(int function, const std::uint8_t* data, int length) override;
  int Response(int* length, int* function, std::uint8_t* buffer) override;

  ControlRegisterTunnel m_tunnel;
  std::optional<std::vector<std::uint8_t>> m_reply;
};

}  // namespace ctl
