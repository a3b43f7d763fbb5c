// KQ-80's pages: the family's Basic (Static and DHCP), its Ethernet modules'
// IP Filter and its Security page, none with the controller's run state.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq80 {

// Overview, Basic, IP Filter and Security, for every node.
const std::vector<fw::PageRule>& PageRules();

}  // namespace kq80
