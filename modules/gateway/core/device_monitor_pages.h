// The gateway's own "Bit Device" and "Word Device" monitor pages: the
// framework's device monitor page and grids on the two lists of block 44.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/framework/core/grids/device_monitor_address_grid.h"
#include "modules/framework/core/grids/device_monitor_value_grid.h"
#include "modules/framework/core/pages/device_monitor_page.h"

namespace gw {

// The grid classes differ in the monitor kind they bind. An address grid, its value grid and their
// page must all be given the same kind, or they would work on different lists.
class MyCug7_1 : public fw::MonitorAddressGrid {
 public:
  MyCug7_1() : fw::MonitorAddressGrid(fw::kBitMonitor) {}
};

class MyCug8_1 : public fw::MonitorAddressGrid {
 public:
  MyCug8_1() : fw::MonitorAddressGrid(fw::kWordMonitor) {}
};

class MyCug7_2 : public fw::MonitorValueGrid {
 public:
  MyCug7_2() : fw::MonitorValueGrid(fw::kBitMonitor) {}
  // Takes spans, not copies: the caller keeps the register bytes alive for the length of the call.
  void ShowBitStatus(const std::array<fw::MonitorEntry, fw::kMonitorEntries>& list,
                     std::span<const std::uint8_t> values, std::span<const std::uint8_t> validity) {
    ShowValues(list, values, validity);
  }
};

class MyCug8_2 : public fw::MonitorValueGrid {
 public:
  MyCug8_2() : fw::MonitorValueGrid(fw::kWordMonitor) {}
  void ShowPresentValues(const std::array<fw::MonitorEntry, fw::kMonitorEntries>& list,
                         std::span<const std::uint8_t> values,
                         std::span<const std::uint8_t> validity) {
    ShowValues(list, values, validity);
  }
};

class CBitDeviceDlg : public fw::DeviceMonitorPage {
 public:
  static constexpr int IDD = 607;
  // The base is constructed before m_grid1 and m_grid2, so its constructor may only keep the
  // references it gets. WireGrids runs in the body, when both grids exist.
  CBitDeviceDlg() : fw::DeviceMonitorPage(IDD, fw::kBitMonitor, m_grid1, m_grid2) { WireGrids(); }
  MyCug7_1& AddressGrid() { return m_grid1; }
  MyCug7_2& ValueGrid() { return m_grid2; }

 private:
  // Destroyed before the base class, whose destructor must therefore not touch the grids.
  MyCug7_1 m_grid1;
  MyCug7_2 m_grid2;
};

class CWordDeviceDlg : public fw::DeviceMonitorPage {
 public:
  static constexpr int IDD = 608;
  // The same order holds here: references go to the base first, and the wiring waits until the
  // word grids are built.
  CWordDeviceDlg() : fw::DeviceMonitorPage(IDD, fw::kWordMonitor, m_grid1, m_grid2) { WireGrids(); }
  MyCug8_1& AddressGrid() { return m_grid1; }
  MyCug8_2& ValueGrid() { return m_grid2; }

 private:
  MyCug8_1 m_grid1;
  MyCug8_2 m_grid2;
};

}  // namespace gw
