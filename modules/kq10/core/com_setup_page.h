// The "COM Setup" tab of KQ-10's Gateway page: block 0x22, the role of the
// RS-485 port (COM2) and its line: station 1-247, data bits, parity, stop
// bits and speed. "Modbus RTU Master" forces 8 data bits. Its changes mark
// the Gateway page, which applies it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/pages/settings_page.h"

namespace kq10 {

class CComSetupDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 606;
  enum ControlId : int {
    IDC_MODE = 1500,
    IDC_BAUDRATE = 1502,
    IDC_DATA_LENGTH = 1503,
    IDC_PARITY = 1504,
    IDC_STOP_BITS = 1505,
    IDC_STATION = 1506,
    IDC_STATION_SPIN = 1507,
  };
  static constexpr std::uint32_t kStationBit = 0x80000000, kLineBit = 0x10000000,
                                 kModeBit = 0x08000000;
  static constexpr fw::IntRange kStationRange{1, 247};
  enum Mode : int { kVirtualCom = 0, kRtuMaster = 1, kAsciiMaster = 2 };
  static constexpr int kBaudRates[] = {110,  150,  300,   600,   1200,  2400,
                                       4800, 9600, 19200, 38400, 57600, 115200};

  CComSetupDlg();

  // Change handlers.
  void OnStationChanged() { Changed(kStationBit); }
  void OnLineChanged() { Changed(kLineBit); }
  void OnSelchangeMode();
  // Leaving the station edit: outside 1-247 is told (909) and the device's
  // station put back. False when it was refused.
  bool OnKillfocusStation();

  // Told of every change (the Gateway page marks itself modified).
  std::function<void()> notifyHost;

  // The exchanged values: combo indexes (-1 none) and the station text.
  int m_mode = kVirtualCom;
  int m_baud = -1;
  int m_dataLength = 1;  // 0 "7", 1 "8"
  int m_parity = 0;      // 0 None, 1 Odd, 2 Even
  int m_stopBits = 0;    // 0 "1", 1 "2"
  std::string m_station;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override { return OnKillfocusStation(); }
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool RefusesInvalidValues() const override { return true; }
  void OnDeviceLinkFailed() override;

 private:
  void Changed(std::uint32_t bit);
  void ApplyModeRule();
};

}  // namespace kq10
