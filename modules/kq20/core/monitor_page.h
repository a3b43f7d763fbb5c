// KQ-20's "Monitor": the drive addresses the card collects (block 8's word
// ranges) in an address grid, written on Apply, and while "Start Monitor" is
// down the collected values every 300 ms from the card over Modbus TCP.
// "Optimal" turns the Parameter List's selection into at most 16 ranges.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/page_timer.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq20/core/card_page.h"
#include "modules/kq20/core/monitor_grids.h"

namespace kq20 {

class CMonitorDlg : public CardPage<fw::SettingsPage> {
 public:
  static constexpr int kDialogId = 604;
  enum ControlId : int {
    IDC_ADDRESS_GRID = 1350,
    IDC_VALUE_GRID = 1351,
    IDC_START_MONITOR = 1353,
    IDC_UNDO = 1354,
    IDC_OPTIMAL = 1355,
  };
  static constexpr int kTimerId = 1352, kIntervalMs = 300;
  static constexpr std::uint32_t kRangesChanged = 0x40000000;
  static constexpr std::uint16_t kStatusRegister = 0x232D, kValueRegister = 0x22C9;
  static constexpr std::uint16_t kQuantityWord = 0x8010;
  // CommParam bits that lock the address grid.
  static constexpr std::uint16_t kLockBits = (1u << 10) | (1u << 11) | (1u << 15);

  CMonitorDlg();

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive();
  bool OnApply() override;
  // The rows go out as typed: nothing here refuses Apply.
  bool CheckBeforeApply() override { return true; }
  void OnDestroy();
  void LoadFromRecord() override;
  bool StoreToRecord() override;
  int OnQuerySiblings() override;

  void OnStartMonitor(bool pressed);
  void OnUndo();
  void OnOptimal();
  void OnTimer();
  void OnGridEdited(int column, int row);
  void OnGridRowClicked(int row, int firstValueRow);

  void SetTimerSite(fw::PageTimer* timer) { m_timer = timer; }
  MyCug2& AddressGrid() { return m_addresses; }
  MyCug3& ValueGrid() { return m_values; }
  bool Running() const { return m_running; }
  const std::string& StartCaption() const { return m_caption; }
  bool StartEnabled() const { return !m_addresses.Text(MyCug2::kHex, 0).empty(); }
  std::uint32_t ChangeBits() const { return m_changeBits; }

 private:
  void Stop();
  // One register read to the card (unit 0); false when it could not be sent.
  bool Poll(std::uint16_t first, std::uint16_t count, std::uint8_t* out);
  bool RefreshBlock8();
  void StoreRanges(std::span<std::uint8_t> block8) const;

  MyCug2 m_addresses;
  MyCug3 m_values;
  fw::PageTimer* m_timer = nullptr;
  std::uint32_t m_changeBits = 0;
  bool m_running = false;
  bool m_polling = false;
  bool m_loaded = false;  // a load ran (an activation may come before the window)
  std::string m_caption;
};

}  // namespace kq20
