// The three grids of the EtherNet/IP page, one row per connection:
// MyCug4 the connection parameters, MyCug4_1 the instances with their sizes
// and width, MyCug4_2 the status instances (hidden, never editable). Each
// loads from and stores into block 12; a refused cell value keeps its edit
// open with the previous text, an accepted one marks its row changed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq32 {

// Message ids and texts of the grids' checks.
enum EthernetIpStringId : int {
  IDS_EIP_IP_FORMAT = 945,
  IDS_EIP_RPI_RANGE = 955,
  IDS_EIP_TIMEOUT_TICK_RANGE = 957,
  IDS_EIP_INSTANCE_RANGE = 958,
  IDS_EIP_SIZE_RANGE = 959,
  IDS_EIP_SIZE_BYTES_RANGE = 974,
};
std::string EthernetIpText(int id);

// What the two editable grids share: four rows "1"-"4", the locked look,
// clicks, keys and typed characters.
class EthernetIpGrid : public fw::GridModel {
 public:
  static constexpr int kMessage = 0x4CC;  // WM_USER + 204: (column, row)
  static constexpr int kRows = 4;
  static constexpr fw::Rgb kLockedText = fw::kRgbGreyText;

  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }

 protected:
  explicit EthernetIpGrid(int columns);
  // Cells that open an editor on a click (text cells) and drop-down lists.
  virtual bool IsTextColumn(int column) const = 0;
  virtual bool IsListColumn(int column) const = 0;
  // The kind an editable cell of the column has.
  void SetColumnKind(int column, fw::CellKind kind, const std::string& mask = {},
                     std::vector<std::string> options = {});
  // Cells always grey (shown only).
  virtual bool AlwaysGrey(int /*column*/) const { return false; }

  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;
  // A drop-down choice the grid may refuse (false: the old text stays).
  virtual bool AcceptChoice(int /*column*/, int /*row*/, const std::string& /*text*/) { return true; }
  virtual void AfterChange(int /*column*/, int /*row*/) {}

 private:
  void ApplyLook();
  struct ColumnKind {
    fw::CellKind kind = fw::CellKind::Text;
    std::string mask;
    std::vector<std::string> options;
  };
  std::vector<ColumnKind> m_kinds;
  bool m_editable = true;
};

class MyCug4 : public EthernetIpGrid {
 public:
  enum Column : int { kDestIp = 0, kTimetick, kTimeoutTick, kTimeoutMs, kTrigger, kOtRpi, kToRpi, kColumns };
  static constexpr int kStaticId = 1503;
  MyCug4();
  void LoadFromRecord(std::span<const std::uint8_t> block);
  void StoreToRecord(std::span<std::uint8_t> block) const;

 protected:
  bool IsTextColumn(int column) const override {
    return column == kDestIp || column == kTimeoutTick || column == kOtRpi || column == kToRpi;
  }
  bool IsListColumn(int column) const override { return column == kTimetick || column == kTrigger; }
  bool AlwaysGrey(int column) const override { return column == kTimeoutMs; }
  CheckResult CheckCell(int column, int row, const std::string& text) const override;
  void AfterChange(int column, int row) override;

 private:
  void ShowTimeout(int row);
};

class MyCug4_1 : public EthernetIpGrid {
 public:
  enum Column : int { kInInstance = 0, kInSize, kOutInstance, kOutSize, kWidth, kConfigInstance, kColumns };
  static constexpr int kStaticId = 1504;
  MyCug4_1();
  void LoadFromRecord(std::span<const std::uint8_t> block);
  void StoreToRecord(std::span<std::uint8_t> block) const;

 protected:
  bool IsTextColumn(int column) const override { return column != kWidth; }
  bool IsListColumn(int column) const override { return column == kWidth; }
  CheckResult CheckCell(int column, int row, const std::string& text) const override;
  bool AcceptChoice(int column, int row, const std::string& text) override;
};

class MyCug4_2 : public fw::GridModel {
 public:
  enum Column : int { kStatusIn = 0, kStatusInSize, kStatusOut, kStatusOutSize, kColumns };
  static constexpr int kStaticId = 1505;
  MyCug4_2();
  void LoadFromRecord(std::span<const std::uint8_t> block);
  void StoreToRecord(std::span<std::uint8_t> block) const;

 protected:
  bool OnEditStart(int, int) override { return false; }
};

}  // namespace kq32
