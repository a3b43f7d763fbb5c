// The pages of a node's sheet in the family: KQ-50 has one fixed list;
// KQ-60 and KQ-61 show RTU Mapping only from firmware 1.60. No Mail tab:
// the mail blocks are read with a KQ-50 node and kept, never shown.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq50 {

enum PageDialog : int {
  IDD_NTP = 104,
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_IP_FILTER = 605,
  IDD_SECURITY = 606,
  IDD_DATA_EXCHANGE = 652,
  IDD_RTU_MAPPING = 653,
};

const std::vector<fw::PageRule>& Kq50PageRules();
const std::vector<fw::PageRule>& Kq60PageRules();

}  // namespace kq50
