// MyCug4: the mapping table of the "MELSEC Protocol" page (block 45). Entry
// k takes rows 2k (read: remote device into the own controller) and 2k+1
// (write: own controller to the remote device); per transfer the Varnex
// type and address, the arrow, the Mitsubishi type and address and the
// quantity. Loads from the current node, checks typed and imported cells
// with the same rules, stores into the work record and exchanges CSV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/core/grids/transfer_table_grid.h"

namespace kq40 {

class MyCug4 : public fw::TransferTableGrid {
 public:
  static constexpr int kEntries = 10;
  static constexpr std::uint16_t kBlock = 45;
  static constexpr int kColLocalType = 3, kColLocal = 4, kColRemoteType = 6, kColRemote = 7;
  // Block 45 layout (big-endian).
  static constexpr std::size_t kEntryMaskOffset = 12, kSlaveIpOffset = 16,
      kReadRemoteOffset = 80, kReadQuantityOffset = 112, kReadLocalOffset = 144,
      kWriteRemoteOffset = 176, kWriteQuantityOffset = 208, kWriteLocalOffset = 240,
      kSlaveIdOffset = 272, kWriteRemoteTypeOffset = 304, kReadRemoteTypeOffset = 320,
      kReadLocalTypeOffset = 336, kWriteLocalTypeOffset = 352, kBlockSize = 368;
  // Device areas: address plus quantity may reach these.
  static constexpr std::uint32_t kVarnexDLimit = 12000, kVarnexMLimit = 4096,
                                 kMitsubishiLimit = 0x10000;

  // The work record's block 45 holds the node's copy: entries the grid does
  // not show keep their enable bits.
  static constexpr fw::TransferTableBlock kTableBlock{kBlock, kBlockSize, kEntryMaskOffset,
                                                      kSlaveIpOffset, kSlaveIdOffset, true};

  MyCug4() : TransferTableGrid(kEntries, kTableBlock) {}
  // The enable bits of the entries the grid shows (entries 0-9).
  static constexpr std::uint32_t ShownEntryBits() { return ~(0xFFFFFFFFu >> kEntries); }

  // The kit's setup: layout, headings, cell kinds.
  void OnSetup();
  std::string CsvHeader() const override;

 protected:
  CheckResult CheckIn(int column, const RowTexts& row) const override;
  void LoadTransfer(const std::uint8_t* block, int entry, int transfer) override;
  bool StoreTransfer(std::uint8_t* block, int entry, int transfer) override;
  void AddTransferFields(int row, std::vector<std::string>& fields) const override;
  std::size_t TransferFieldCount() const override { return 5; }
  CheckResult ParseTransfer(const std::string* fields, RowTexts& row, bool cleared) const override;
  void PutTransfer(int row, const RowTexts& imported) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  // Where one transfer of an entry lives in the block.
  struct Transfer {
    std::size_t local, localType, remote, remoteType, quantity;
  };
  static const Transfer kTransfers[2];
  // A type cell's text ("D", "M", or "X" for another byte) and back.
  void SetType(int column, int row, std::uint8_t type);
  std::uint8_t TypeByte(int column, int row) const;
  // The Varnex area check of a local address and quantity under a type text.
  static CheckResult CheckLocalArea(const std::string& type, std::uint32_t address,
                                    std::uint32_t quantity);
  // A failed check: KQ-40's own text of its ids, the module's of a framework id.
  CheckResult Fail(int stringId) const;

  // Per row, the type bytes as read (local, remote): an "X" goes back as it came.
  std::vector<std::array<std::uint8_t, 2>> m_typeBytes =
      std::vector<std::array<std::uint8_t, 2>>(2 * kEntries);
};

}  // namespace kq40
