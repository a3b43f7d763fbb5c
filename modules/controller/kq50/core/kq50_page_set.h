// The page list of a KQ-50 node's sheet: one fixed list for every node,
// with the time server page.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq50 {

const std::vector<fw::PageRule>& PageRules();

}  // namespace kq50
