// KQ-20's "IP Filter": the framework's page under dialog 602; a restored
// backup writes the eight ranges but leaves the switch as the card has it.
#pragma once

#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/kq20/core/card_page.h"

namespace kq20 {

class CIPFilterDlg : public CardPage<fw::CIPFilterDlg> {
 public:
  static constexpr int kDialogId = 602;
  static constexpr std::uint32_t kRestoredFields = 0x7F800000;

  CIPFilterDlg() : CardPage(kDialogId) {}

  int OnQuerySiblings() override {
    LoadFromRecord();
    SetMask(0, kRestoredFields);
    SetModified(true);
    return 0;
  }
};

}  // namespace kq20
