// The page list of the controllers without the time and mail blocks: RTU
// Mapping only from firmware 1.60. Each controller with a list of its own
// keeps it in its folder.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace ctl {

const std::vector<fw::PageRule>& RtuFromFirmwarePageRules();

}  // namespace ctl
