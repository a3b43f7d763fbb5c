#include "modules/gateway/kq32/core/kq32_page_set.h"

#include "modules/gateway/kq32/core/kq32_profile.h"

namespace kq32 {

namespace {

// The family's timers; user-defined ports start at 1024 and a fixed frame
// is at most 255 bytes long; the Basic page has the application protocol
// in place of IPv6 and the device server.
const gw::VariantLimits kLimits{
    gw::kKq30TimerRanges,
    {1024, 65535, 1, 255, "Listen Port range in [1024-65535]",
     "Destination Port range in [1024-65535]", "Fix length range in [1-255]", false, false},
    gw::kKq32BasicRules,
    {true, 943, 945},
    "Subject of Event",
    false,
    {1070, 606, 607},
    {1001, true},
};

}  // namespace

int OwnDialogId(int familyDialogId) {
  switch (familyDialogId) {
    case gw::IDD_RELAY: return IDD_RELAY;
    case gw::IDD_MONITOR: return IDD_MONITOR;
    case gw::IDD_MONITOR1: return IDD_MONITOR1;
    case gw::IDD_IP_FILTER: return IDD_IP_FILTER;
    case gw::IDD_USER_DEF: return IDD_USER_DEF;
    case gw::IDD_SECURITY: return IDD_SECURITY;
    default: return familyDialogId;
  }
}

std::vector<fw::PageEntry> PagesFor(int firmware) {
  // The EtherNet/IP connections wait for a login too.
  static const std::vector<fw::PageRule> kPages = [] {
    // The EtherNet/IP page goes in under a number the family does not use
    // and takes its own once the family's pages are renumbered.
    constexpr int kOwnPage = -IDD_ETHERNET_IP;
    std::vector<fw::PageRule> rules =
        gw::GatewayPageRules(kLastSerialMonitorFirmware, {{{kOwnPage, "EtherNet/IP", false}}});
    for (fw::PageRule& rule : rules) {
      rule.page.dialogId = rule.page.dialogId == kOwnPage ? IDD_ETHERNET_IP
                                                          : OwnDialogId(rule.page.dialogId);
      // Every family page whose rules KQ-32 changes reads its table.
      rule.page.variant = &kLimits;
    }
    return rules;
  }();
  return fw::PageSet(kPages, {firmware, 0});
}

const gw::VariantLimits& Limits() { return kLimits; }

}  // namespace kq32
