// The dialog ids of the family's pages. Each variant's page rules are in
// its own folder. No Mail tab: the mail blocks are read with a KQ-50 node
// and kept, never shown.
#pragma once

namespace ctl {

enum PageDialog : int {
  IDD_NTP = 104,
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_IP_FILTER = 605,
  IDD_SECURITY = 606,
  IDD_DATA_EXCHANGE = 652,
  IDD_RTU_MAPPING = 653,
};

}  // namespace ctl
