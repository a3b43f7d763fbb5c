// KQ-10's "Overview" page: the framework's read-only overview (module
// shown for type 0x0600 only, the reply-status warnings) with the module
// status of block 0x0B: the digital points, in red beyond the 256 the
// gateway serves, and the eight extension-module slots. Reloaded each time
// it is shown; on opening it also tells of modules of an unknown type.
#pragma once

#include <array>
#include <string>

#include "modules/framework/core/pages/overview_page.h"
#include "modules/kq10/core/module_status.h"

namespace kq10 {

class COverViewDlg : public fw::COverViewDlg {
 public:
  enum ControlId : int {
    IDC_MODULE = 1000,
    IDC_IP = 1001,
    IDC_MAC = 1002,
    IDC_FIRMWARE = 1003,
    IDC_ANALOG_COUNT = 1004,
    IDC_DIO = 1005,
    IDC_FIRST_SLOT = 1006,  // slots 1-8: 1006-1013
  };
  // Colour values of the point counts' text (0x00BBGGRR).
  static constexpr std::uint32_t kRed = 0x0000FF, kBlack = 0;
  static constexpr int kMaxPoints = 256;

  COverViewDlg();

  bool OnInitDialog() override;
  bool OnSetActive() override;

  // The exchanged texts besides the framework's.
  std::string m_dio, m_analogCount;
  std::uint32_t m_dioColour = kBlack;
  std::array<std::string, kExtensionSlots> m_slots;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
};

}  // namespace kq10
