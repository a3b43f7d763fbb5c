// KQ-50's pages: one fixed list for every node.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq50 {

const std::vector<fw::PageRule>& Kq50PageRules();

}  // namespace kq50
