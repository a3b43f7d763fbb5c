// The "Data Exchange" page of firmware 2.00 and later: block 32 holds the
// enable flag, the enable condition and the table of MyCug2, which the
// device as Modbus TCP master works through. The table can also be exported
// to and imported from a CSV file.
#pragma once

#include <optional>
#include <string>

#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/framework/core/pages/transfer_table_page.h"

namespace fw {

class CDataExch1Dlg : public TransferTablePage<MyCug2> {
 public:
  static constexpr int kDialogId = 652;
  enum ControlId : int {
    IDC_ENABLE = 1150,
    IDC_CONDITION = 1161,
    IDC_GRID = 1162,
    IDC_IMPORT = 1168,
    IDC_EXPORT = 1169,
  };
  static constexpr std::uint32_t kEnableBit = 0x80000000, kConditionBit = 0x40000000,
                                 kEntryMaskBit = 0x20000000, kAllFields = 0xFFFFFFE0;
  static constexpr std::size_t kEnableOffset = 4, kConditionOffset = 6;
  static constexpr std::size_t kProtocolSelectOffset = 60;  // block 0: 0 MELSEC, 1 Modbus TCP
  static inline const char* const kNote =
      "Note: Read/write synchronization (0x17) is enabled by default. To disable this "
      "funciton, set CR27 to 1.";

  // entries: the table's entries (the block keeps 24 slots).
  explicit CDataExch1Dlg(int entries = 24);

  bool StoreToRecord() override;
  void UpdateEnableControls() override;
  // "Program Control" stores 0, "Always Enable" 2.
  static constexpr int kConditionCodes[2] = {0, 2};
  static inline const char* const kConditionNames[2] = {"Program Control", "Always Enable"};

 protected:
  // The condition list's selection for the block's code and back; -1: none.
  virtual int ConditionSelection(int code) const;
  virtual int ConditionCode(int selection) const;
  void LoadValues(const NodeRecord& node) override;
};

}  // namespace fw
