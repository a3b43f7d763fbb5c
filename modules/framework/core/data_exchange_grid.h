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

#include "modules/framework/core/csv_table.h"
#include "modules/framework/core/grid_model.h"

namespace fw {

class ModuleDocumentCore;

class MyCug2 : public GridModel {
 public:
  static constexpr int kMessage = 0x4CA;  // WM_USER + 202
  static constexpr std::uint16_t kBlock = 32;
  enum Column : int {
    kColEnable = 0, kColSlaveId, kColIp, kColMasterType, kColMaster, kColArrow,
    kColSlaveType, kColSlave, kColQuantity, kColumns
  };
  enum Bitmap : int {
    kBmpChecked = 702, kBmpUnchecked = 703, kBmpCheckedGrey = 704, kBmpUncheckedGrey = 705,
    kBmpWriteArrow = 706, kBmpReadArrow = 707, kBmpWriteArrowGrey = 708, kBmpReadArrowGrey = 709,
  };
  // Block 32 layout.
  static constexpr std::size_t kEntryMaskOffset = 8, kSlaveIpOffset = 12,
      kReadSlaveOffset = 108, kReadQuantityOffset = 156, kReadMasterOffset = 204,
      kWriteSlaveOffset = 252, kWriteQuantityOffset = 300, kWriteMasterOffset = 348,
      kSlaveIdOffset = 396, kReadTypeOffset = 444, kWriteTypeOffset = 468, kBlockSize = 492;
  static constexpr int kDropListFirmware = 204;  // slave type choice from 2.04 on

  explicit MyCug2(int entries = 24);

  void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  // The kit's setup: layout, headings, and the firmware of the node current now.
  void OnSetup();
  void LoadFromRecord();
  // Into the work record's block 32 (already cleared); false after a failed
  // slave area check (the message has been shown).
  bool StoreToRecord();
  void SetColumnStyle(bool enabled);
  void ApplyEnabledLook();
  bool IsEnabled() const { return m_enabled; }
  int Entries() const { return Rows() / 2; }
  int Firmware() const { return m_firmware; }

  // CSV files of the table. Import checks every line before the grid
  // changes; a bad line is shown as "No.<row> <message>" and nothing changes.
  bool ExportCsv(const std::string& path, std::string* error = nullptr) const;
  bool ImportCsv(const std::string& path, std::string* error = nullptr);
  std::string CsvHeader() const;

 protected:
  std::optional<Rgb> SideColour(int row) const override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  void OnDropListStart(int column, int row) override;
  void OnDropListChanged(int column, int row, const std::string& text) override;
  bool CanPasteInto(int column, int row) const override;
  CheckResult CheckCell(int column, int row, const std::string& text) const override;

 private:
  bool TypeChoosable() const { return m_firmware >= kDropListFirmware; }
  void SetType(int row, std::uint8_t type);
  void SetCheck(int row, bool checked);
  void ToggleCheck(int row);
  Rgb TextColour() const { return m_enabled ? kRgbBlack : kRgbGreyText; }
  // The texts of one transfer row, by column.
  using RowTexts = std::array<std::string, kColumns>;
  RowTexts RowOf(int row) const;
  // The rules a typed text of one column passes, given the row's other cells.
  static CheckResult CheckIn(int column, const RowTexts& row);
  // One CSV line; the entry's two rows filled in when it passes.
  struct ImportedEntry {
    bool enabled = false;
    std::array<RowTexts, 2> rows;
  };
  static CheckResult CheckImportLine(const std::vector<std::string>& fields, ImportedEntry& entry);
  void PutEntry(int entry, const ImportedEntry& imported);
  void ClearEntry(int entry);

  ModuleDocumentCore* m_doc = nullptr;
  bool m_enabled = true;
  std::string m_typeBefore;  // the slave type when its list opened
  int m_firmware = 0;
  std::vector<std::uint8_t> m_typeBytes;  // per row, as read (kept for an "X" type)
};

}  // namespace fw
