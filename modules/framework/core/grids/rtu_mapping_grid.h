// MyCug3: the table of the "RTU Mapping" page (block 41), one row per
// remote I/O unit: enable box, slave id, IP address, and for each of the
// four areas (RX, RY, read and write registers) the unit's count and the
// first address the unit gets in that area. The areas are filled unit by
// unit from the page's four start values; the grid tells the page each
// area's total so the page can show where the area ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

class ModuleDocumentCore;
struct ModuleProfile;

class MyCug3 : public GridModel {
 public:
  static constexpr int kMessage = 0x4CB;       // WM_USER + 203: (column, row) changed
  static constexpr int kTotalMessage = 0x4CC;  // WM_USER + 204: (area column, start + counts)
  static constexpr std::uint16_t kBlock = 41;
  static constexpr int kUnits = 4;
  enum Column : int {
    kColEnable = 0, kColSlaveId, kColIp, kColRx, kColRxMap, kColRy, kColRyMap,
    kColRead, kColReadMap, kColWrite, kColWriteMap, kColumns
  };
  enum Bitmap : int {
    kBmpChecked = 702, kBmpUnchecked = 703, kBmpCheckedGrey = 704, kBmpUncheckedGrey = 705,
  };
  // Block 41 layout.
  static constexpr std::size_t kUnitOffset = 20, kUnitSize = 12, kBlockSize = 80;
  static constexpr int kMaxBits = 256;      // RX + RY of one unit
  static constexpr int kMaxRegisters = 64;  // read or write registers of one unit

  // The four areas by their mapping column: 0 RX, 1 RY, 2 read, 3 write.
  static int AreaIndex(int areaColumn) { return (areaColumn - kColRxMap) / 2; }
  static int AreaColumn(int area) { return kColRxMap + 2 * area; }
  // The last address an area may use: M4095 or D9999.
  static int AreaLimit(int area) { return area < 2 ? 4095 : 9999; }

  MyCug3();

  void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  // The module's profile: its string table gives the headings and messages.
  const ModuleProfile* Profile() const;
  // The kit's setup: layout, headings, cell kinds.
  void OnSetup();
  void LoadFromRecord();
  // Into the work record's block 41, already cleared by the page.
  void StoreToRecord();
  void SetColumnStyle(bool enabled);
  void ApplyEnabledLook();
  bool IsEnabled() const { return m_enabled; }

  // Rewrites the area's four mapping cells from the counts left of them and
  // reports (area column, start + the four counts) to the page.
  void RecomputeMapping(int areaColumn, int start);
  // The same with one row's count taken from an edit not yet committed.
  void RecomputeMappingWithEdit(int areaColumn, int row, int count, int start);
  int Start(int area) const { return m_starts.at(area); }
  int Count(int column, int row) const;

 protected:
  std::optional<Rgb> SideColour(int row) const override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;

 private:
  bool Checked(int row) const { return Cell(kColEnable, row).checked; }
  void ToggleCheck(int row);
  // Box bitmap and text colour of one row for the current states.
  void PaintRow(int row);
  // The rule a typed text of a column passes, given the row's other cells.
  CheckResult CheckIn(int column, int row, const std::string& text) const;

  ModuleDocumentCore* m_doc = nullptr;
  bool m_enabled = true;
  std::array<int, 4> m_starts{};
};

}  // namespace fw
