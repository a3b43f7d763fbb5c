// KQ-20's acceptance rule on the framework's protocol: a write counts when
// its reply says 5 or 0xC005, nothing else.
#pragma once

#include "modules/framework/core/protocol/module_config_protocol.h"

namespace kq20 {

class CKQ20Protocol : public fw::ModuleConfigProtocol {
 public:
  using fw::ModuleConfigProtocol::ModuleConfigProtocol;

 protected:
  bool WriteAcknowledged(std::uint16_t status) const override;
};

}  // namespace kq20
