/*
 * Edits the address ranges the card collects and shows the values it gathers for them. An edit
 * reaches OnGridEdited through the grid's notify callback, raises the change bits and stops a
 * running monitor. Apply moves the rows into the document's range list, from there into the
 * protocol's work copy of block 8, and then to the card with a verified write. While m_running is
 * set, each timer tick reads status and values over the Modbus link that OnStartMonitor opened,
 * then block 8 over the device link. Leaving the running state has to stop the timer and close
 * that Modbus link, which Stop and OnDestroy do.
 */
#include "modules/kq20/core/monitor_page.h"

#include <array>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {
namespace {

constexpr std::size_t kCommParamOffset = 12;  // block 0x0B
// Byte offsets in block 8; the word ranges begin at byte 72, directly after the word quantity.
constexpr std::size_t kBitQuantityOffset = 4, kWordQuantityOffset = 70;
constexpr std::uint16_t kReadCommand = 2;

}  // namespace

CMonitorDlg::CMonitorDlg()
    : CardPage<fw::SettingsPage>(kDialogId, "Monitor"), m_caption(Kq20String(IDS_START_MONITOR)) {
  // The callback holds a bare this pointer, so the page must stay at its address as long as the
  // grid can notify.
  m_addresses.SetNotify(kMsgGridEdited, [this](int message, int first, int second) {
    if (message == kMsgGridEdited)
      OnGridEdited(first, second);
    else if (message == kMsgGridRowClicked)
      OnGridRowClicked(first, second);
  });
}

bool CMonitorDlg::OnInitDialog() {
  auto* doc = Kq20Document();
  m_addresses.SetDocument(doc);
  m_values.SetDocument(doc);
  if (!m_loaded) {
    LoadFromRecord();
    return true;
  }
  // The sheet lets the page say whether it shows before it makes the
  // window: that activation has loaded the page and taken a new Parameter
  // List selection, which a second load would drop for the card's ranges.
  // The new window shows what the page holds.
  UpdateData(false);
  SetModified(IsModified());
  return true;
}

// Takes the rows from one of two sources: a pending Parameter List selection, which counts as an
// unsaved change, or the record, which clears the change bits. The pending flag is used up here,
// so a second load falls back to the record.
void CMonitorDlg::LoadFromRecord() {
  CKQ20DocCore* doc = Kq20Document();
  m_addresses.SetDocument(doc);
  m_values.SetDocument(doc);
  const fw::NodeRecord* node = CurrentNode();
  std::uint16_t commParam = 0;
  if (node) {
    const auto card = node->Block(kCardBlock);
    // Without a node, or with a card block under 14 bytes, commParam stays 0 and the grid stays
    // editable.
    if (card.size() >= kCommParamOffset + 2) commParam = fw::GetBE16(&card[kCommParamOffset]);
  }
  // One lock bit is enough: the mask is 0x8C00, so a commParam of 0x0400 already locks the grid.
  m_addresses.SetEditable((commParam & kLockBits) == 0);
  m_values.SetEnabled(true);
  if (doc && doc->MonitorSelectionChanged) {
    m_addresses.BuildMonitorRanges();
    m_addresses.FillRowsFromRanges(doc->MonitorRangeList);
    m_changeBits |= kRangesChanged;
    SetModified(true);
    doc->MonitorSelectionChanged = false;
  } else {
    m_addresses.FillRowsFromRecord();
    m_changeBits = 0;
    SetModified(false);
  }
  // Has to follow the fill, because StartEnabled looks at the address text of row 0.
  EnableControl(IDC_START_MONITOR, StartEnabled());
  m_addresses.SnapshotRows();
  m_loaded = true;
  UpdateData(false);
}

void CMonitorDlg::StoreRanges(std::span<std::uint8_t> block8) const {
  const CKQ20DocCore* doc = Kq20Document();
  // This covers the two quantity words only; SetWordRange makes its own check for the longer range
  // area.
  if (!doc || block8.size() < kWordQuantityOffset + 2) return;
  fw::PutBE16(&block8[kBitQuantityOffset], kQuantityWord);
  fw::PutBE16(&block8[kWordQuantityOffset], kQuantityWord);
  for (int j = 0; j < kMonitorRanges; ++j) SetWordRange(block8, j, doc->MonitorRangeList[j]);
}

bool CMonitorDlg::StoreToRecord() {
  UpdateData(true);
  CKQ20DocCore* doc = Kq20Document();
  if (!doc) return false;
  m_addresses.StoreToRecord();
  // The card's copy changes only with the verified write's read-back, so a
  // write the card refuses leaves the page's rows as they were typed.
  std::span<std::uint8_t> work = doc->Protocol().WorkRecord().Block(kMonitorBlock);
  // Start from the card's held bytes so that those StoreRanges does not set go back unchanged.
  // Blocks of different size are not copied, which keeps the copy inside the work block.
  if (const fw::NodeRecord* node = CurrentNode()) {
    const auto held = node->Block(kMonitorBlock);
    if (held.size() == work.size()) std::copy(held.begin(), held.end(), work.begin());
  }
  StoreRanges(work);
  // The change bits take the first four bytes, so they go in after the copy above; kRangesChanged
  // gives 40 00 00 00.
  if (work.size() >= 4) fw::PutBE32(work.data(), m_changeBits);
  return true;
}

// Returns true on failure too, so the result shows only in the message and the page state. A
// failed link or write leaves m_changeBits set, and the next Apply tries the write again.
bool CMonitorDlg::OnApply() {
  StoreToRecord();
  if (m_changeBits == 0) {
    LoadFromRecord();
    return true;
  }
  CKQ20DocCore* doc = Kq20Document();
  fw::ModuleConfigProtocol& protocol = doc->Protocol();
  if (!protocol.OpenDeviceLink()) {
    Message(fw::IDS_COMM_ERROR);
    return true;  // the rows stay as typed and the page stays modified
  }
  const bool written = protocol.WriteBlockVerified(kMonitorBlock);
  protocol.CloseDeviceLink();
  if (!written) {
    Message(fw::IDS_MODIFY_FAILED);
    return true;
  }
  m_addresses.FillRowsFromRecord();
  LoadFromRecord();
  // An edit has stopped the monitor, so a successful write starts it again if row 0 holds an
  // address.
  if (StartEnabled() && !m_running) OnStartMonitor(true);
  return true;
}

bool CMonitorDlg::OnSetActive() {
  CKQ20DocCore* doc = Kq20Document();
  LoadFromRecord();
  // Must come after LoadFromRecord, which may clear the change bits. The store below comes last so
  // that the work block carries the bits set here.
  if (doc && doc->restorePending) {
    m_changeBits = kRangesChanged;
    SetModified(true);
  }
  if (doc && doc->storePending) StoreToRecord();
  return fw::SettingsPage::OnSetActive();
}

int CMonitorDlg::OnQuerySiblings() {
  LoadFromRecord();
  m_changeBits = kRangesChanged;
  SetModified(true);
  return 0;
}

bool CMonitorDlg::OnKillActive() {
  if (m_running) Stop();
  return true;
}

// Ends monitoring without going through Stop, which would also change the caption, clear the value
// grid and call UpdateData.
void CMonitorDlg::OnDestroy() {
  if (m_timer) m_timer->KillTimer(kTimerId);
  if (m_running) {
    m_running = false;
    if (CKQ20DocCore* doc = Kq20Document()) doc->CloseModbusLink();
  }
}

void CMonitorDlg::OnStartMonitor(bool pressed) {
  CKQ20DocCore* doc = Kq20Document();
  if (!pressed) {
    Stop();
    return;
  }
  if (doc && doc->OpenModbusLink()) {
    m_running = true;
    m_values.Highlight(0, 0);
    if (m_timer) m_timer->SetTimer(kTimerId, kIntervalMs);
    m_caption = Kq20String(IDS_STOP_MONITOR);
  } else {
    m_running = false;
    m_caption = Kq20String(IDS_START_MONITOR);
  }
  UpdateData(false);
}

void CMonitorDlg::Stop() {
  if (m_timer) m_timer->KillTimer(kTimerId);
  // Remembered before the flag drops, so that stopping an idle page does not close a link it never
  // opened.
  const bool wasRunning = m_running;
  m_running = false;
  m_caption = Kq20String(IDS_START_MONITOR);
  m_values.ClearRows(0);
  if (wasRunning)
    if (CKQ20DocCore* doc = Kq20Document()) doc->CloseModbusLink();
  UpdateData(false);
}

bool CMonitorDlg::Poll(std::uint16_t first, std::uint16_t count, std::uint8_t* out) {
  fw::ModbusSession* modbus = Kq20Document() ? Kq20Document()->Modbus() : nullptr;
  // A reply that does not come leaves zeros (every row invalid); only a
  // request that did not go out stops the monitor.
  return modbus && modbus->ReadRegisters(0, first, count, out, kDriveReplyWaitMs) !=
                       fw::ModbusRead::NotSent;
}

// False only when the device link cannot be opened; a request that is not sent or gets no reply
// still returns true, and the monitor runs on.
bool CMonitorDlg::RefreshBlock8() {
  fw::ModuleConfigProtocol& protocol = Kq20Document()->Protocol();
  if (!protocol.OpenDeviceLink()) return false;
  {
    const auto exchange = protocol.LockExchange();
    if (protocol.BuildAndSendRequest(kReadCommand, kMonitorBlock) > 0)
      protocol.ReceiveReply(kReadCommand, kMonitorBlock);
  }
  protocol.CloseDeviceLink();
  return true;
}

void CMonitorDlg::OnTimer() {
  // m_polling turns away a tick that arrives while an earlier one is still busy. The failure paths
  // clear it only after their message returns.
  if (!m_running || m_polling || !Kq20Document() || !CurrentNode()) return;
  m_polling = true;
  // No tick lands while this one waits for its replies.
  if (m_timer) m_timer->KillTimer(kTimerId);
  // Two bytes per register: 7 status words need 14 bytes and 100 value words need 200.
  std::array<std::uint8_t, 14> status{};
  std::array<std::uint8_t, 200> values{};
  const bool statusSent = Poll(kStatusRegister, 7, status.data());
  const bool valuesSent = Poll(kValueRegister, kMonitorValueRows, values.data());
  if (!statusSent || !valuesSent) {
    Stop();
    Message(fw::IDS_COMM_ERROR);
    m_polling = false;
    return;
  }
  m_values.UpdateValues(status, values);
  if (!RefreshBlock8()) {
    // Once: the monitor stops rather than telling it every 300 ms.
    Stop();
    Message(fw::IDS_COMM_ERROR);
    m_polling = false;
    return;
  }
  // Checked again because the monitor may have been stopped during the exchanges; rearming then
  // would tick without a link.
  if (m_running && m_timer) m_timer->SetTimer(kTimerId, kIntervalMs);
  m_polling = false;
}

void CMonitorDlg::OnUndo() {
  if (CKQ20DocCore* doc = Kq20Document()) m_addresses.FillRowsFromRanges(doc->MonitorUndoRows);
  // Restored rows take the same path as typed ones: they count as changed and stop the monitor.
  OnGridEdited(MyCug2::kHex, 0);
}

void CMonitorDlg::OnOptimal() {
  CKQ20DocCore* doc = Kq20Document();
  if (!doc) return;
  // The order matters: rows become a selection, the selection becomes merged ranges, and those
  // refill the rows.
  m_addresses.RebuildSelectionFromRows();
  m_addresses.BuildMonitorRanges();
  m_addresses.FillRowsFromRanges(doc->MonitorRangeList);
  OnGridEdited(MyCug2::kHex, 0);
}

void CMonitorDlg::OnGridEdited(int column, int) {
  if (column < 0 || column > 2) return;
  m_changeBits |= kRangesChanged;
  SetModified(true);
  EnableControl(IDC_START_MONITOR, StartEnabled());
  OnKillActive();
}

void CMonitorDlg::OnGridRowClicked(int row, int firstValueRow) {
  if (m_running) m_values.Highlight(row, firstValueRow);
}

}  // namespace kq20
