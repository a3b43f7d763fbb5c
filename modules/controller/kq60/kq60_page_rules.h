// KQ-60's pages, which KQ-61 shows too: RTU Mapping only from firmware 1.60.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq60 {

const std::vector<fw::PageRule>& PageRules();

}  // namespace kq60
