// KQ-10's acceptance rule on the framework's protocol: a write counts when
// its reply says 5 or 0xC005, nothing else.
#pragma once

#include "modules/framework/core/protocol/strict_write_protocol.h"

namespace kq10 {

using CKQ10Protocol = fw::StrictWriteProtocol;

}  // namespace kq10
