// The value ranges by which a gateway variant's Basic and User Define pages
// differ from the family's.
#pragma once

#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/user_define_page.h"

namespace gw {

struct VariantLimits {
  TimerRanges timers = kKq30TimerRanges;
  UserDefineLimits userDefine;
  BasicRules basic;
};

}  // namespace gw
