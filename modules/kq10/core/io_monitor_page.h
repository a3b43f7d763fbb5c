// KQ-10's "I/O Monitor" page: the list of watched devices (block 0x27) and
// its live view. Start runs one polling thread over the document's Modbus
// session and a 300 ms display timer; every way out (the button, leaving the
// page, a list edit, the sheet's Apply or close, a failed request) stops the
// thread and joins it before the Modbus session is closed.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "modules/framework/core/pages/page_timer.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq10/core/io_monitor_grid.h"
#include "modules/kq10/core/io_monitor_worker.h"

namespace kq10 {

class CIOMonitorDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 614;
  enum ControlId : int { IDC_GRID = 2000, IDC_LEGEND = 2001, IDC_START = 2002 };
  static constexpr int kDisplayTimer = 2003, kDisplayMs = 300;

  CIOMonitorDlg();
  ~CIOMonitorDlg() override;

  void SetTimerSite(fw::PageTimer* timer) { m_timer = timer; }
  // Runs a call on the UI thread later (the window's CallAfter). Without it
  // the display timer picks a failure up.
  std::function<void(std::function<void()>)> postToUi;
  // The polling thread's pause and reply wait (tests shorten them).
  std::chrono::milliseconds pause{100};
  int replyWaitMs = 3000;
  // Told when the page stopped on its own (a list opened, a failure), so
  // the window shows the button as it now is.
  std::function<void()> stateChanged;

  bool OnApply() override;
  void OnSheetApplying() override { StopMonitor(); }
  void OnSheetLeave() override { OnKillActive(); }
  // The button's new state.
  void StartStopMonitor(bool on);
  bool OnKillActive();
  void OnTimer();
  void OnDestroy() { StopMonitor(); }
  // WM_MONITOR_FAILED on the UI thread: monitoring ends with one message.
  void OnMonitorFailed();

  bool Monitoring() const { return m_boxOn; }
  const std::string& StartCaption() const { return m_caption; }
  MyCug9& Grid() { return m_grid; }
  std::uint32_t ChangeMask() const { return Mask(0); }
  // The running thread's results (tests, benchmark).
  std::optional<MonitorSnapshot> Snapshot() const;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  void OnGridChanged(int column, int row);
  void StopMonitor();
  // Joins the thread and closes the Modbus link after it.
  void StopWorker();
  void SetBox(bool on);

  MyCug9 m_grid;
  fw::PageTimer* m_timer = nullptr;
  std::unique_ptr<IoMonitorWorker> m_worker;
  std::atomic<bool> m_failed{false};
  bool m_boxOn = false;
  std::string m_caption;
};

}  // namespace kq10
