// KQ-10's "Bit Device" and "Word Device" tabs: the two mapping tables of
// block 0x08 that the RS-485 port polls as a Modbus master, edited in the
// framework's device monitor address grid and shown live in its value
// grid. Under "Virtual COM" the port polls nothing, so both tabs are greyed.
#pragma once

#include "modules/framework/core/pages/device_monitor_page.h"

namespace kq10 {

extern const fw::MonitorKind kBitMapping;
extern const fw::MonitorKind kWordMapping;

class MappingPage : public fw::DeviceMonitorPage {
 public:
  using fw::DeviceMonitorPage::DeviceMonitorPage;

  void LoadValues(const fw::NodeRecord& node) override;

 protected:
  // A write carries this table only: the other table goes out zero.
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool MonitorAllowed() const override;

 private:
  bool VirtualCom() const;
};

class MyCug7_1 : public fw::MonitorAddressGrid {
 public:
  MyCug7_1() : fw::MonitorAddressGrid(kBitMapping) {}
};
class MyCug7_2 : public fw::MonitorValueGrid {
 public:
  MyCug7_2() : fw::MonitorValueGrid(kBitMapping) {}
};
class MyCug8_1 : public fw::MonitorAddressGrid {
 public:
  MyCug8_1() : fw::MonitorAddressGrid(kWordMapping) {}
};
class MyCug8_2 : public fw::MonitorValueGrid {
 public:
  MyCug8_2() : fw::MonitorValueGrid(kWordMapping) {}
};

class CBitDeviceDlg : public MappingPage {
 public:
  static constexpr int IDD = 607;
  CBitDeviceDlg() : MappingPage(IDD, kBitMapping, m_grid1, m_grid2) { WireGrids(); }
  MyCug7_1& AddressGrid() { return m_grid1; }
  MyCug7_2& ValueGrid() { return m_grid2; }

 private:
  MyCug7_1 m_grid1;
  MyCug7_2 m_grid2;
};

class CWordDeviceDlg : public MappingPage {
 public:
  static constexpr int IDD = 608;
  CWordDeviceDlg() : MappingPage(IDD, kWordMapping, m_grid1, m_grid2) { WireGrids(); }
  MyCug8_1& AddressGrid() { return m_grid1; }
  MyCug8_2& ValueGrid() { return m_grid2; }

 private:
  MyCug8_1 m_grid1;
  MyCug8_2 m_grid2;
};

}  // namespace kq10
