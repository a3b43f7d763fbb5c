#include "modules/kq10/core/io_monitor_page.h"

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/module_config_protocol.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

CIOMonitorDlg::CIOMonitorDlg()
    : fw::SettingsPage(kDialogId, "I/O Monitor"), m_caption(Kq10String(IDS_START_MONITOR)) {
  AddBlock(kMonitorListBlock, kMonitorListChanged);
  m_grid.SetNotify(MyCug9::WM_MONITOR_GRID_CHANGED,
                   [this](int, int column, int row) { OnGridChanged(column, row); });
}

CIOMonitorDlg::~CIOMonitorDlg() {
  // The sheet closes: no thread may outlive the page. The windows are gone
  // already; only the thread and the link are left to end.
  StopWorker();
}

void CIOMonitorDlg::StopWorker() {
  if (!m_worker) return;
  m_worker->Stop();
  m_worker.reset();
  // Only after the join: the thread no longer uses the session.
  if (fw::ModuleDocumentCore* doc = Document()) doc->CloseModbusLink();
}

void CIOMonitorDlg::SetBox(bool on) {
  m_boxOn = on;
  m_caption = Kq10String(on ? IDS_STOP_MONITOR : IDS_START_MONITOR);
}

void CIOMonitorDlg::LoadValues(const fw::NodeRecord& node) {
  m_grid.LoadFromRecord(DecodeMonitorList(node.Block(kMonitorListBlock)));
  EnableControl(IDC_START, m_grid.HasEntries());
}

void CIOMonitorDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == kMonitorListBlock) EncodeMonitorList(block, m_grid.StoreEntries());
}

void CIOMonitorDlg::StartStopMonitor(bool on) {
  if (!on) return StopMonitor();
  fw::ModuleDocumentCore* doc = Document();
  // Never two threads: a start while one runs changes nothing.
  if (m_worker || !doc || !doc->Modbus() || !CurrentNode()) {
    SetBox(m_worker != nullptr);
    return;
  }
  if (!doc->OpenModbusLink()) {  // the link told its own message
    SetBox(false);
    return;
  }
  m_failed = false;
  const bool ethernet = doc->LinkType() == fw::kLinkEthernet;
  m_worker = std::make_unique<IoMonitorWorker>(IoMonitorWorker::Services{
      *doc->Modbus(), doc->Protocol(), [ethernet] { return ethernet; },
      [this] {
        m_failed = true;
        if (postToUi) postToUi([this] { OnMonitorFailed(); });
      },
      pause, replyWaitMs});
  m_worker->Start();
  if (m_timer) m_timer->SetTimer(kDisplayTimer, kDisplayMs);
  SetBox(true);
}

void CIOMonitorDlg::StopMonitor() {
  SetBox(false);
  if (m_timer) m_timer->KillTimer(kDisplayTimer);
  StopWorker();
  m_grid.ClearValues();
}

bool CIOMonitorDlg::OnKillActive() {
  StopMonitor();
  if (stateChanged) stateChanged();
  return true;
}

void CIOMonitorDlg::OnMonitorFailed() {
  // Posted and also seen by the timer: only the first one tells it.
  if (!m_failed.exchange(false)) return;
  StopMonitor();
  if (stateChanged) stateChanged();
  MessageText(IDS_COMM_ERROR, Kq10String(IDS_COMM_ERROR));
}

void CIOMonitorDlg::OnTimer() {
  if (m_failed) return OnMonitorFailed();
  if (!m_worker) return;
  const MonitorSnapshot snapshot = m_worker->Snapshot();
  m_grid.RefreshValues(snapshot.list, snapshot.results);
}

std::optional<MonitorSnapshot> CIOMonitorDlg::Snapshot() const {
  if (!m_worker) return std::nullopt;
  return m_worker->Snapshot();
}

void CIOMonitorDlg::OnGridChanged(int column, int) {
  if (column == MyCug9::kDevice || column == MyCug9::kNumber) StopMonitor();
  OnFieldChanged(0, kMonitorListChanged);
  if (stateChanged) stateChanged();
}

bool CIOMonitorDlg::OnApply() {
  // Nothing of the thread may run beside the write.
  StopMonitor();
  fw::ModuleDocumentCore* doc = Document();
  if (!StoreToRecord() || !doc || !CurrentNode()) return true;
  if (ChangeMask() == 0) return true;
  fw::ModuleConfigProtocol& protocol = doc->Protocol();
  auto exchange = protocol.LockExchange();
  if (!protocol.OpenDeviceLinkQuietly()) {
    exchange.unlock();
    MessageText(IDS_COMM_ERROR, Kq10String(IDS_COMM_ERROR));
    return true;
  }
  const bool written = protocol.WriteBlockVerified(kMonitorListBlock);
  protocol.CloseDeviceLink();
  exchange.unlock();
  if (!written) {
    // The edits and the modified state stay for another try.
    MessageText(IDS_MODIFY_FAILED, Kq10String(IDS_MODIFY_FAILED));
    return true;
  }
  LoadFromRecord();
  if (m_grid.HasEntries()) StartStopMonitor(true);
  return true;
}

}  // namespace kq10
