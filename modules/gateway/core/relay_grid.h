// MyCug3_1: the relay table of the gateway as serial slave, 100 rows of
// station address and relay IP address (block 9). The used rows stand
// packed at the front of the block; the IP addresses are stored last octet
// first. Typed and pasted cells pass the same checks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/gateway_strings.h"

namespace gw {

class MyCug3_1 : public fw::GridModel {
 public:
  static constexpr int kMessage = 0x4CB;  // WM_USER + 203
  static constexpr int kRows = 100;
  enum Column : int { kColStation = 0, kColIp, kColumns };
  static constexpr std::size_t kStationOffset = 4, kIpOffset = 104, kBlockSize = 504;
  static constexpr int kColumnWidth = 115, kRowHeight = 20;
  static constexpr fw::Rgb kLockedBack{236, 233, 216};

  MyCug3_1();

  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }
  // The string numbers of the two cell messages (a variant's own).
  void SetMessageIds(int stationRangeId, int ipFormatId) {
    m_stationRangeId = stationRangeId;
    m_ipFormatId = ipFormatId;
  }

  // Block 9 -> rows (a row with station 0 shows empty), rows -> block 9
  // (already cleared): rows with an empty station are skipped.
  void Load(std::span<const std::uint8_t> block);
  void Store(std::span<std::uint8_t> block) const;

  // A key went down in the grid: while editable every key marks the table
  // changed.
  void KeyPressed();
  // Ctrl+X, Delete and the menu's Cut: the cells' text, which is then
  // cleared. Empty when the grid is locked.
  std::string CutCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
  // The clipboard or a menu command changed the cells.
  void ClipboardUsed();

  // The address a.b.c.d as the block holds it: the bytes d, c, b, a.
  static void PutRelayIp(std::uint8_t* p, std::uint32_t address);
  static std::uint32_t GetRelayIp(const std::uint8_t* p);

 protected:
  std::optional<fw::Rgb> SideColour(int row) const override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool CanPasteInto(int column, int row) const override;
  CheckResult CheckCell(int column, int row, const std::string& text) const override;

 private:
  void ApplyLook();

  bool m_editable = true;
  int m_stationRangeId = IDS_RELAY_STATION_RANGE, m_ipFormatId = IDS_RELAY_IP_FORMAT;
};

}  // namespace gw
