#include "modules/gateway/kq30/core/kq30_page_set.h"

namespace kq30 {

std::vector<fw::PageEntry> PagesFor(int firmware) {
  // Firmware up to 1.48 has the serial monitor.
  static const std::vector<fw::PageRule> kPages = gw::GatewayPageRules(148);
  return fw::PageSet(kPages, {firmware, 0});
}

}  // namespace kq30
