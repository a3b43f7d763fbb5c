// KQ-20's "Alarm": the SMTP server and the sixteen alarm rows of block
// 0x2A. The block has no change mask: when the server or any row changed,
// Apply writes it whole. Every row is checked before anything is stored; a
// bad row is told, nothing is written and the page keeps its edits.
#pragma once

#include <cstdint>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq20/core/alarm_grid.h"
#include "modules/kq20/core/card_page.h"

namespace kq20 {

class CMailDlg : public CardPage<fw::SettingsPage> {
 public:
  static constexpr int kDialogId = 652;
  enum ControlId : int { IDC_SMTP_SERVER = 1506, IDC_GRID_PLACE = 1509 };

  CMailDlg();

  void SetDocument(fw::ModuleDocumentCore* document) override;
  void LoadFromRecord() override;
  bool StoreToRecord() override;
  bool OnApply() override;
  // A row the card would not take stops Apply with nothing written.
  bool RefusesInvalidValues() const override { return true; }
  // A restored backup: reload and write it all on Apply.
  int OnQuerySiblings() override;

  void OnServerChanged();
  // The grid's message after an accepted cell edit.
  void OnGridChanged(int column, int row);

  MyCug1& Grid() { return m_grid; }
  bool ServerChanged() const { return m_serverChanged; }
  bool GridChanged() const { return m_gridChanged; }

  std::uint32_t m_smtpServer = 0;  // first octet in the top byte

 private:
  MyCug1 m_grid;
  bool m_serverChanged = false, m_gridChanged = false;
};

}  // namespace kq20
