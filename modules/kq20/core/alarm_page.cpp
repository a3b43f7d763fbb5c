/*
 * Moves the alarm block between the node's record, the page and the card. Loading fills the server
 * field and the grid; Apply checks the rows, builds the block in the protocol's work record,
 * writes it if something changed, and loads again. Two change flags decide whether a write is
 * needed.
 */
#include "modules/kq20/core/alarm_page.h"

#include <algorithm>

#include "modules/framework/core/document/node_record.h"
#include "modules/kq20/core/alarm_block.h"
#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

CMailDlg::CMailDlg() : CardPage(kDialogId, "Alarm") {
  m_grid.SetNotify(MyCug1::kMessage, [this](int, int column, int row) { OnGridChanged(column, row); });
}

void CMailDlg::SetDocument(fw::ModuleDocumentCore* document) {
  CardPage::SetDocument(document);
  m_grid.SetDocument(Kq20Document());
}

void CMailDlg::LoadFromRecord() {
  if (const fw::NodeRecord* node = CurrentNode()) {
    const auto block = node->Block(kAlarmBlock);
    m_smtpServer = AlarmSmtpServer(block);
    m_grid.LoadRows(block);
  }
  EnableControl(IDC_SMTP_SERVER, true);
  m_grid.SetEditable(true);
  CardPage::LoadFromRecord();
  // Cleared last, so that nothing set during loading counts as a change by the user.
  m_serverChanged = m_gridChanged = false;
}

void CMailDlg::OnServerChanged() {
  m_serverChanged = true;
  SetModified(true);
}

void CMailDlg::OnGridChanged(int, int) {
  m_gridChanged = true;
  SetModified(true);
}

bool CMailDlg::StoreToRecord() {
  if (!UpdateData(true) || !Document() || !CurrentNode()) return false;
  if (auto bad = m_grid.FirstBadRow()) {
    MessageText(bad->id, bad->text);
    return false;
  }
  const auto held = CurrentNode()->Block(kAlarmBlock);
  const auto block = Document()->Protocol().WorkRecord().Block(kAlarmBlock);
  if (held.size() != block.size()) return false;
  // Starts from the held bytes, so any the server and rows do not cover keep their values. The
  // size check above is needed because std::copy has no bound on the target.
  std::copy(held.begin(), held.end(), block.begin());
  SetAlarmSmtpServer(block, m_smtpServer);
  m_grid.StoreRows(block);
  return true;
}

bool CMailDlg::OnApply() {
  if (!StoreToRecord()) return false;
  // The flags must be tested before LoadFromRecord, which clears them.
  if (m_serverChanged || m_gridChanged) WriteCardBlock(kAlarmBlock);
  LoadFromRecord();
  return true;
}

int CMailDlg::OnQuerySiblings() {
  LoadFromRecord();
  // Set after the reload has cleared it; one flag is enough, as the block is written whole.
  m_serverChanged = true;
  SetModified(true);
  return 0;
}

}  // namespace kq20
