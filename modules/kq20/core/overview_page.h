// KQ-20's "Overview": what the card is (the framework's overview: module,
// address, MAC, card version and the reply-status warnings on opening) and
// the drive behind it, from the drive data the drive pages fill. It writes
// nothing, stays reachable on a locked card and reloads whenever shown.
#pragma once

#include <string>

#include "modules/framework/core/pages/overview_page.h"

namespace kq20 {

class CKQ20DocCore;

// The voltage and power a drive type code stands for, with its leading blank.
std::string PowerText(int driveTypeCode);

// "AC Motor Drive" and "Version" from the document's drive data.
struct DriveTexts {
  std::string drive, version;
};
DriveTexts DriveTextsOf(const CKQ20DocCore& doc);

class COverViewDlg : public fw::COverViewDlg {
 public:
  enum ControlId : int {
    IDC_DRIVE = 1000,
    IDC_IP = 1001,
    IDC_MAC = 1002,
    IDC_DRIVE_VERSION = 1003,
    IDC_CARD = 1004,
    IDC_CARD_VERSION = 1005,
    IDC_COMM_ADDRESS = 1009,
  };

  COverViewDlg();

  bool OnSetActive() override;

  // The exchanged texts besides the framework's (m_module is the card,
  // m_firmware the card's version).
  std::string m_drive, m_driveVersion, m_commAddress;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
};

}  // namespace kq20
