// The "MELSEC Protocol" page of firmware 2.09 and later: block 45 holds the
// enable flag, the enable condition and the mapping table of MyCug4 through
// which the device exchanges D registers and M relays with remote
// controllers. The table can be exported to and imported from a CSV file.
#pragma once

#include "modules/framework/core/pages/transfer_table_page.h"
#include "modules/kq40/core/melsec_grid.h"

namespace kq40 {

class CDataExch2Dlg : public fw::TransferTablePage<MyCug4> {
 public:
  static constexpr int kDialogId = 653;
  enum ControlId : int {
    IDC_ENABLE = 1150,
    IDC_CONDITION = 1161,
    IDC_GRID = 1162,
    IDC_IMPORT = 1170,
    IDC_EXPORT = 1171,
  };
  static constexpr std::uint32_t kEnableBit = 0x80000000, kConditionBit = 0x00040000,
                                 kAllFields = 0xFFFFFFE0;
  static constexpr std::size_t kEnableOffset = 4, kConditionOffset = 10;
  static constexpr std::size_t kProtocolSelectOffset = 60;  // block 0: 0 MELSEC, 1 Modbus TCP
  static constexpr int kNoSwitchFirmware = 208;  // up to 2.08 the table cannot be used
  // "Program Control" stores 0, "Always Enable" 2.
  static constexpr int kConditionCodes[2] = {0, 2};
  static inline const char* const kConditionNames[2] = {"Program Control", "Always Enable"};

  CDataExch2Dlg();

  bool StoreToRecord() override;
  void UpdateEnableControls() override;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
};

}  // namespace kq40
