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

#include "common/core/csv_table.h"
#include "modules/framework/core/grids/transfer_table_grid.h"

namespace fw {

class ModuleDocumentCore;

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

  explicit MyCug2(int entries = 24) : TransferTableGrid(entries) {}

  void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  // The kit's setup: layout, headings, and the firmware of the node current now.
  void OnSetup();
  void LoadFromRecord();
  // Into the work record's block 32 (already cleared); false after a failed
  // slave area check (the message has been shown).
  bool StoreToRecord();
  int Firmware() const { return m_firmware; }

  // CSV files of the table. Import checks every line before the grid
  // changes; a bad line is shown as "No.<row> <message>" and nothing changes.
  bool ExportCsv(const std::string& path, std::string* error = nullptr) const;
  bool ImportCsv(const std::string& path, std::string* error = nullptr) {
    return ImportEntries(path, error);
  }
  std::string CsvHeader() const;

 protected:
  CheckResult CheckIn(int column, const RowTexts& row) const override;
  // The master type is fixed, and so is the slave type before 2.04.
  bool ClickReaches(int column) const override;
  CheckResult ParseImportLine(const std::vector<std::string>& fields,
                              ImportedEntry& entry) const override;
  void PutEntry(int entry, const ImportedEntry& imported) override;
  void OnDropListStart(int column, int row) override;
  void OnDropListChanged(int column, int row, const std::string& text) override;
  bool CanPasteInto(int column, int row) const override;

 private:
  // The slave type is a choice from the module's firmware on.
  bool TypeChoosable() const;
  void SetType(int row, std::uint8_t type);

  ModuleDocumentCore* m_doc = nullptr;
  std::string m_typeBefore;  // the slave type when its list opened
  int m_firmware = 0;
  std::vector<std::uint8_t> m_typeBytes;  // per row, as read (kept for an "X" type)
};

}  // namespace fw
