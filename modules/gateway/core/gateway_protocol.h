// The gateway's acceptance rules on the framework's protocol: a write is
// acknowledged by status 5 or 0xC005 only, and a block read waits 400 ms
// before a serial receive and not at all before an Ethernet ReadSelect.
#pragma once

#include "modules/framework/core/protocol/strict_write_protocol.h"

namespace gw {

class GatewayProtocol : public fw::StrictWriteProtocol {
 public:
  using fw::StrictWriteProtocol::StrictWriteProtocol;

 protected:
  int ReadPauseMs() override;
};

}  // namespace gw
