// The behaviour the controller-exchange tables share: entry k takes rows 2k
// (read transfer) and 2k+1 (write transfer); the enable box, the station and
// the IP address belong to the entry and answer in its first row; column 5
// holds the read or write arrow and column 8 the quantity. Clicks, keys, the
// start and finish of an edit, the enabled and greyed look, the change bits
// a notification means, the entries' own fields in the block, the file's
// leading fields and the all-or-nothing CSV import live here; a table adds
// its columns' rules, its transfers' cells and fields and its headings.
// Texts come from the module's string table over the framework's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

class ModuleDocumentCore;
struct ModuleProfile;

// Where a table lives: its block and, in it (big-endian), the entry enable
// mask (entry k at bit 31 - k), the slave IP addresses (u32 each) and the
// slave ids (u16 each).
struct TransferTableBlock {
  std::uint16_t id = 0;
  std::size_t size = 0;
  std::size_t entryMaskOffset = 0, slaveIpOffset = 0, slaveIdOffset = 0;
  // The work block holds the node's copy: enable bits of entries the table
  // does not show go back as they are (else they go out as zeros).
  bool keepsUnshownEntryBits = false;
};

class TransferTableGrid : public GridModel {
 public:
  static constexpr int kMessage = 0x4CA;  // WM_USER + 202
  static constexpr int kImportedNote = 99;  // (99, 99): every entry changed
  static constexpr int kColEnable = 0, kColSlaveId = 1, kColIp = 2, kColArrow = 5,
                       kColQuantity = 8, kColumns = 9;
  // The own controller's register and the remote device's address of a transfer.
  static constexpr int kColControllerAddress = 4, kColDeviceAddress = 7;
  enum Bitmap : int {
    kBmpChecked = 702, kBmpUnchecked = 703, kBmpCheckedGrey = 704, kBmpUncheckedGrey = 705,
    kBmpWriteArrow = 706, kBmpReadArrow = 707, kBmpWriteArrowGrey = 708, kBmpReadArrowGrey = 709,
  };
  // The block's change bits: the entry enable mask, entry k at bit 28 - k.
  static constexpr std::uint32_t kEntryMaskBit = 0x20000000;
  static constexpr std::uint32_t EntryBit(int entry) { return 0x10000000u >> entry; }

  TransferTableGrid(int entries, const TransferTableBlock& block) : m_block(block) {
    SetGridSize(kColumns, 2 * entries);
  }

  void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  int Entries() const { return Rows() / 2; }
  // Every entry from the current node's block (nothing when it is short).
  void LoadFromRecord();
  // Every entry into the work record's block; false after a failed check
  // (its message has been shown).
  bool StoreToRecord();
  // CSV files of the table: the heading line, then one line per entry.
  // Import checks every line before the table changes; a bad line is shown
  // as "No.<row> <message>" and nothing changes.
  bool ExportCsv(const std::string& path, std::string* error = nullptr) const;
  bool ImportCsv(const std::string& path, std::string* error = nullptr) {
    return ImportEntries(path, error);
  }
  virtual std::string CsvHeader() const = 0;
  bool IsEnabled() const { return m_enabled; }
  // Centres columns 0-6 and keeps the state; the look follows with
  // ApplyEnabledLook.
  void SetColumnStyle(bool enabled);
  // Check boxes and arrows in their normal or greyed bitmaps, texts black
  // or grey.
  void ApplyEnabledLook();
  // The bits of the page's change mask a notification (column, row) stands for.
  std::uint32_t ChangeBits(int column, int row) const;

 protected:
  using RowTexts = std::array<std::string, kColumns>;
  // One CSV line read into an entry's two rows.
  struct ImportedEntry {
    bool enabled = false;
    std::array<RowTexts, 2> rows;
  };

  ModuleDocumentCore* Document() const { return m_doc; }
  // The module's profile (its string table), none without a document.
  const ModuleProfile* Profile() const;
  // A framework text or failed check as this module gives it.
  std::string ModuleText(int stringId) const;
  CheckResult ModuleCheck(int stringId) const;
  static std::string LowerText(std::string text);

  // The heading row and side, the headings (the two device headings each
  // over its type and address columns), the widths and the entry rows.
  void SetupTable(const int (&widths)[kColumns], const std::string& masterHeading,
                  const std::string& slaveHeading);
  // Side texts, centred cells, the box, station and IP edits of each entry's
  // first row and the arrows; the table adds its own columns after.
  void SetupEntryRows();
  // "Enable,Slave ID,IP Address," then each transfer's fields: first
  // ("<=," after the read's, "=>," after the write's) and rest.
  std::string CsvHeaderOf(const std::string& first, const std::string& rest) const;
  // One transfer's cells from the block and back (false after a failed
  // check, its message shown).
  virtual void LoadTransfer(const std::uint8_t* block, int entry, int transfer) = 0;
  virtual bool StoreTransfer(std::uint8_t* block, int entry, int transfer) = 0;
  // One transfer row's fields of a file line, and back: how many, the
  // row's texts from them (a cleared entry keeps only its types), the
  // imported texts into the row.
  virtual void AddTransferFields(int row, std::vector<std::string>& fields) const = 0;
  virtual std::size_t TransferFieldCount() const = 0;
  virtual CheckResult ParseTransfer(const std::string* fields, RowTexts& row,
                                    bool cleared) const = 0;
  virtual void PutTransfer(int row, const RowTexts& imported) = 0;
  void SetCheck(int row, bool checked);
  Rgb TextColour() const { return m_enabled ? kRgbBlack : kRgbGreyText; }
  RowTexts RowOf(int row) const;

  // A table's rules for a typed text of one column, given the row's cells.
  virtual CheckResult CheckIn(int column, const RowTexts& row) const = 0;
  // Whether a click on a cell of this column notifies the page and starts
  // an edit there (a fixed text column may do neither).
  virtual bool ClickReaches(int /*column*/) const { return true; }
  // Every line is checked before the table changes; a bad one is shown as
  // "No.<first row of its entry> <message>" and nothing changes. Entries
  // after the last line are cleared; the page hears (99, 99).
  bool ImportEntries(const std::string& path, std::string* error);

  std::optional<Rgb> SideColour(int row) const override;
  // Thin lines right of every column but the device types (each reads as
  // one with its address) and a medium line under each entry's second row,
  // so an entry reads as one two-row band.
  GridLine ColumnLine(int column) const override {
    return column == 3 || column == 6 ? GridLine::Normal : GridLine::Thin;
  }
  GridLine RowLine(int row) const override {
    return row % 2 == 1 ? GridLine::Medium : GridLine::Normal;
  }
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  CheckResult CheckCell(int column, int row, const std::string& text) const override;

 private:
  // One CSV line: the enable word, slave id and IP address, then the two
  // transfers; the entry filled in, or the message of its first bad field.
  // An entry without an IP address was exported cleared: it comes back
  // unticked with only its types.
  CheckResult ParseImportLine(const std::vector<std::string>& fields, ImportedEntry& entry) const;
  void PutEntry(int entry, const ImportedEntry& imported);
  void ToggleCheck(int row);
  // The box unticked and the station, IP, address and quantity cells emptied;
  // the type cells keep their texts.
  void ClearEntry(int entry);

  TransferTableBlock m_block;
  ModuleDocumentCore* m_doc = nullptr;
  bool m_enabled = true;
};

}  // namespace fw
