// The "RTU Mapping" page: block 41 holds whether the device polls its
// remote I/O units, the timeout and update cycle of that polling, the first
// M relay and D register of the four areas the units' data go to, and the
// units themselves (grid MyCug3). The read-only end fields show where each
// area ends, in red while it runs past its limit. One mask bit stands for
// the whole page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/grids/rtu_mapping_grid.h"
#include "modules/framework/core/pages/settings_page.h"

namespace fw {

class CRTUDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 654;
  enum ControlId : int {
    IDC_ENABLE = 1500,
    IDC_TIMEOUT = 1501,
    IDC_CYCLE = 1502,
    // Per area (RX, RY, read, write): start edit, its up-down control, end field.
    IDC_RX_START = 1503, IDC_RX_SPIN = 1504, IDC_RX_END = 1505,
    IDC_RY_START = 1506, IDC_RY_SPIN = 1507, IDC_RY_END = 1508,
    IDC_READ_START = 1509, IDC_READ_SPIN = 1510, IDC_READ_END = 1511,
    IDC_WRITE_START = 1512, IDC_WRITE_SPIN = 1513, IDC_WRITE_END = 1514,
    IDC_GRID = 1516,
  };
  static constexpr int StartId(int area) { return IDC_RX_START + 3 * area; }
  static constexpr int SpinId(int area) { return IDC_RX_SPIN + 3 * area; }
  static constexpr int EndId(int area) { return IDC_RX_END + 3 * area; }
  static constexpr std::uint32_t kPageBit = 0x80000000;
  static constexpr int kTimingMaxChars = 5, kStartMaxChars = 4;
  // Block 41 layout before the units.
  static constexpr std::size_t kEnableOffset = 4, kTimeoutOffset = 6, kCycleOffset = 8,
                               kStartOffset = 10;  // four u16, RX, RY, read, write
  static constexpr int kMinTimeout = 10, kMinCycle = 1, kMaxTiming = 65535;
  static constexpr int kMinStart = 2000;
  static int MaxStart(int area) { return MyCug3::AreaLimit(area); }

  // dialogId: the number a module shows the page under (KQ-50 its own).
  explicit CRTUDlg(int dialogId = kDialogId);

  void SetDocument(ModuleDocumentCore* document) override;
  bool OnInitDialog() override;
  void OnKillActive() { m_grid.CancelEdit(); }
  void OnCancel() { m_grid.CancelEdit(); }

  // Handlers (area 0 RX, 1 RY, 2 read registers, 3 write registers).
  void OnEnableClicked();
  void OnTimingChanged();
  // The up-down control of an area moved by step from position.
  void OnStartSpin(int area, int position, int step);
  // A start edit lost the focus: its number is checked and taken, or the
  // device's start comes back with the area's message.
  void OnStartKillFocus(int area);
  int OnGridChanged(int column, int row);
  int OnMappingTotal(int areaColumn, int total);

  void UpdateEnableControls();
  MyCug3& Grid() { return m_grid; }
  // The window shows an area's end field again (the grid reports totals
  // while it edits, not only through the page's handlers).
  void SetEndFieldSink(std::function<void(int area)> sink) { m_endChanged = std::move(sink); }
  // The start value the page holds for an area (the mapping is drawn from it).
  int Start(int area) const { return m_starts.at(area); }

  // The exchanged values.
  bool m_enable = false;
  std::string m_timeout, m_cycle;
  std::array<std::string, 4> m_startText;
  // The end fields: text and its colour.
  std::array<std::string, 4> m_endText;
  std::array<Rgb, 4> m_endColour{};

 protected:
  void LoadValues(const NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool RefusesInvalidValues() const override { return true; }

 private:
  // A field of block 41 as the current node holds it (0 without the block).
  int RecordValue(std::size_t offset) const;

  MyCug3 m_grid;
  std::array<int, 4> m_starts{};
  std::function<void(int)> m_endChanged;
};

}  // namespace fw
