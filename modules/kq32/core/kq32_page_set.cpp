#include "modules/kq32/core/kq32_page_set.h"

#include "modules/kq32/core/kq32_profile.h"

namespace kq32 {

std::vector<fw::PageEntry> PagesFor(int firmware) {
  // The EtherNet/IP connections wait for a login too.
  static const std::vector<fw::PageRule> kPages =
      gw::GatewayPageRules(kLastSerialMonitorFirmware, {{{IDD_ETHERNET_IP, "EtherNet/IP", false}}});
  return fw::PageSet(kPages, {firmware, 0});
}

}  // namespace kq32
