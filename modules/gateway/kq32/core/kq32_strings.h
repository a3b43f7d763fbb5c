// KQ-32's own string numbers for the family's and the framework's
// messages, over the gateway family's texts.
#pragma once

#include "common/core/text/string_table.h"

namespace kq32 {

const qrv::StringTable& Kq32Strings();

}  // namespace kq32
