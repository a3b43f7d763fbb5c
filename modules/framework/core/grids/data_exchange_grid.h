// MyCug2: the table of the "Data Exchange" page (block 32). Entry k takes
// rows 2k (read transfer) and 2k+1 (write transfer): enable box, slave id
// and IP address once per entry, then per transfer the master D register,
// the arrow, the slave type and address and the quantity. It loads from the
// current node, checks every typed, pasted and imported cell with the same
// rules, stores into the work record and exchanges CSV files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/core/grid/csv_table.h"
#include "modules/framework/core/grids/transfer_table_grid.h"

namespace fw {

class MyCug2 : public TransferTableGrid {
 public:
  static constexpr std::uint16_t kBlock = 32;
  enum Column : int {
    kColEnable = 0, kColSlaveId, kColIp, kColMasterType, kColMaster, kColArrow,
    kColSlaveType, kColSlave, kColQuantity, kColumns
  };
  // Block 32 layout.
  static constexpr std::size_t kEntryMaskOffset = 8, kSlaveIpOffset = 12,
      kReadSlaveOffset = 108, kReadQuantityOffset = 156, kReadMasterOffset = 204,
      kWriteSlaveOffset = 252, kWriteQuantityOffset = 300, kWriteMasterOffset = 348,
      kSlaveIdOffset = 396, kReadTypeOffset = 444, kWriteTypeOffset = 468, kBlockSize = 492;
  static constexpr TransferTableBlock kTableBlock{kBlock, kBlockSize, kEntryMaskOffset,
                                                  kSlaveIpOffset, kSlaveIdOffset, false};

  explicit MyCug2(int entries = 24) : TransferTableGrid(entries, kTableBlock) {}

  // The kit's setup: layout, headings, and the firmware of the node current now.
  void OnSetup();
  int Firmware() const { return m_firmware; }
  std::string CsvHeader() const override;

 protected:
  CheckResult CheckIn(int column, const RowTexts& row) const override;
  // The master type is fixed, and so is the slave type before 2.04.
  bool ClickReaches(int column) const override;
  void LoadTransfer(const std::uint8_t* block, int entry, int transfer) override;
  bool StoreTransfer(std::uint8_t* block, int entry, int transfer) override;
  void AddTransferFields(int row, std::vector<std::string>& fields) const override;
  std::size_t TransferFieldCount() const override { return 4; }
  CheckResult ParseTransfer(const std::string* fields, RowTexts& row, bool cleared) const override;
  void PutTransfer(int row, const RowTexts& imported) override;
  void OnDropListStart(int column, int row) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;
  bool CanPasteInto(int column, int row) const override;

 private:
  // The slave type is a choice from the module's firmware on.
  bool TypeChoosable() const;
  void SetType(int row, std::uint8_t type);

  std::string m_typeBefore;  // the slave type when its list opened
  int m_firmware = 0;
  std::vector<std::uint8_t> m_typeBytes;  // per row, as read (kept for an "X" type)
};

}  // namespace fw
