// The protocol of the modules whose write is acknowledged by status 5 or
// 0xC005 only: a reply with a read-back status does not count as written.
#pragma once

#include "modules/framework/core/protocol/module_config_protocol.h"

namespace fw {

class StrictWriteProtocol : public ModuleConfigProtocol {
 public:
  using ModuleConfigProtocol::ModuleConfigProtocol;

 protected:
  bool WriteAcknowledged(std::uint16_t status) const override {
    return status == kStatusWriteOk || status == kStatusWriteOkFlagged;
  }
};

}  // namespace fw
