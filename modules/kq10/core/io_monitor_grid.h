// MyCug9, the I/O monitor's grid: 32 rows of device, number and format
// picked from lists (nothing is typed), and the bit status and present value
// the polling thread read, "X" for a device that did not answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/io_monitor_worker.h"
#include "modules/kq10/core/monitor_list.h"

namespace kq10 {

class MyCug9 : public fw::GridModel {
 public:
  enum Column { kDevice = 0, kNumber = 1, kBitStatus = 2, kPresentValue = 3, kFormat = 4 };
  // To the page: a list of column 0, 1 or 4 was opened (column, row).
  static constexpr int WM_MONITOR_GRID_CHANGED = 0x4E7;

  MyCug9();

  void LoadFromRecord(const MonitorList& list);
  // The rows that name a device, in row order.
  std::vector<MonitorEntry> StoreEntries() const;
  // Row 0 names a device.
  bool HasEntries() const { return !Text(kDevice, 0).empty(); }
  // The list as polled and the results, every display tick.
  void RefreshValues(const MonitorList& list,
                     const std::array<MonitorResult, kMonitorRows>& results);
  // Bit Status and Present Value of every row emptied.
  void ClearValues();

  std::optional<fw::Rgb> SideColour(int row) const override;
  std::vector<std::string> WidestTexts(int column) const override;

 protected:
  void OnKeyDown(int& key) override;
  void OnDropListStart(int column, int row) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  // Device name, lists and number text of one entry; the format cell too
  // unless keepFormat and it holds a text.
  void ShowEntry(int row, const MonitorEntry& entry, bool keepFormat);
  void SetKindLists(int row, std::uint8_t code);

  // The code each row was loaded with, kept for a kind the lists do not name.
  std::array<std::uint8_t, kMonitorRows> m_codes{};
};

// "K-2" (signed decimal) or "HFFFE".
std::string PresentValueText(std::uint16_t value, bool decimal);

}  // namespace kq10
