// The page lists of the controllers' sheets: KQ-50 one fixed list for every
// node; KQ-60, and KQ-61 with it, RTU Mapping only from firmware 1.60.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace ctl {

const std::vector<fw::PageRule>& Kq50PageRules();
// KQ-61 shows KQ-60's pages.
const std::vector<fw::PageRule>& Kq60PageRules();

}  // namespace ctl
