// A device monitor page, a tab of a monitor page: it edits one list of its
// kind's block (bits or words) and, while "Start Monitor" is on, polls the
// device's monitor registers over the document's Modbus link on a window
// timer. A module gives its kinds and, where it differs, its load rules.
#pragma once

#include <functional>
#include <string>

#include "modules/framework/core/grids/device_monitor_address_grid.h"
#include "modules/framework/core/grids/device_monitor_value_grid.h"
#include "modules/framework/core/pages/page_timer.h"
#include "modules/framework/core/pages/settings_page.h"

namespace fw {

class ModbusDocumentCore;

class DeviceMonitorPage : public SettingsPage {
 public:
  static constexpr int kReplyWaitMs = 3000;

  DeviceMonitorPage(int dialogId, const MonitorKind& kind, MonitorAddressGrid& addresses,
                    MonitorValueGrid& values);

  const MonitorKind& Kind() const { return m_kind; }
  void SetTimerSite(PageTimer* timer) { m_timer = timer; }
  // The Monitor page's handler of this page's change message.
  std::function<void()> notifyHost;

  void LoadValues(const NodeRecord& node) override;
  bool OnApply() override;

  // BN_CLICKED of the box: the window passes the box's new state.
  void OnStartStop(bool on);
  void OnTimer();
  bool OnKillActive();
  void OnDestroy();
  // The tab sheet hides this page.
  void OnTabPageLeave() { OnKillActive(); }

  bool Running() const { return m_boxOn; }
  const std::string& StartCaption() const { return m_caption; }
  std::uint32_t ChangeMask() const { return Mask(0); }
  void SetChangeMask(std::uint32_t mask) { SetMask(0, mask); }
  int IntervalMs() const { return m_interval; }

 protected:
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  // The grids' messages to this page; called once the derived page's grids exist.
  void WireGrids();
  // Whether an Apply of a filled list starts the monitor (the gateway polls
  // only over Ethernet).
  virtual bool MonitorAllowed() const;
  MonitorAddressGrid& Addresses() { return m_addresses; }
  MonitorValueGrid& Values() { return m_values; }

 private:
  ModbusDocumentCore* Gateway() const;
  void OnAddressChanged(int column, int row);
  void OnEntryPicked(int entry, int firstRow);
  void Stop();
  bool Request(std::uint16_t first, std::uint16_t count, std::uint8_t* out);
  void RereadList();
  void SetBox(bool on);

  const MonitorKind& m_kind;
  MonitorAddressGrid& m_addresses;
  MonitorValueGrid& m_values;
  PageTimer* m_timer = nullptr;
  bool m_boxOn = false;
  bool m_polling = false;
  int m_interval;
  std::string m_caption;
};

}  // namespace fw
