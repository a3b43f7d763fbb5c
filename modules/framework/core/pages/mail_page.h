// The "Mail" page: the device's e-mail alarms. The SMTP server, the sender
// and four events (each watching a range of controller devices) live in
// block 1 with the events' subjects (MyCug) and which recipient gets which
// event (MyCug1); the recipients' addresses live in block 2; the SMTP port
// and login, from firmware 2.09 on, in block 46. The SMTP password stays in
// the page's masked edit and in the blocks the device exchanges.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/pages/mail_event_row.h"
#include "modules/framework/core/grids/mail_grid.h"
#include "modules/framework/core/pages/settings_page.h"

namespace fw {

// What a module family's mail page changes of the controller's: its dialog,
// its tables' layout and the bits of the subjects and marks. Without the
// controller fields the page has neither event rows nor the SMTP login.
struct MailPageVariant {
  int dialogId = 603;
  MailGridLayout grids;
  std::uint32_t firstSubjectBit = 0x20000000, marksBits = 0x0000F000;
  // A refresh marks the server, the sender and the four subjects (the
  // marks and the event rows are not among them).
  std::uint32_t block1AllFields = 0xFE000000;
  std::uint32_t block2AllFields = 0xF0000000;
  bool controllerFields = true;
};

class CMailDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 603;
  static constexpr int kEvents = 4;
  enum ControlId : int {
    IDC_SMTP_SERVER = 1100,
    IDC_MAIL_FROM = 1101,
    IDC_SUBJECT_GRID = 1102,
    IDC_RECIPIENT_GRID = 1103,
    IDC_PORT = 1132,
    IDC_USER_NAME = 1133,
    IDC_PASSWORD = 1134,
    IDC_PORT_LABEL = 1135,
    IDC_USER_NAME_LABEL = 1136,
    IDC_PASSWORD_LABEL = 1137,
  };
  // Each event row takes seven ids from 1104 on, left to right.
  enum EventControl : int {
    kDevice = 0, kFirst, kFirstSpin, kTilde, kLetter, kLast, kLastSpin, kRowControls
  };
  static constexpr int EventControlId(int row, EventControl control) {
    return 1104 + kRowControls * row + control;
  }
  enum PageBlockIndex : std::size_t { kBlock1 = 0, kBlock2 = 1, kBlock46 = 2 };
  // Block 1 bits.
  static constexpr std::uint32_t kServerBit = 0x80000000, kSenderBit = 0x40000000,
                                 kFirstSubjectBit = 0x20000000, kMarksBits = 0x0000F000,
                                 kFirstEventBit = 0x00000800;
  // Block 2: recipient 1; the others follow downward.
  static constexpr std::uint32_t kFirstRecipientBit = 0x80000000;
  // Block 46 bits.
  static constexpr std::uint32_t kPortBit = 0x80000000, kLoginBit = 0x20000000;
  // Block 1 layout.
  static constexpr std::size_t kServerOffset = 4, kSenderOffset = 8, kSenderSize = 64,
                               kKindOffset = 336, kFirstOffset = 344, kLastOffset = 352;
  // Block 46 layout.
  static constexpr std::uint16_t kLoginBlock = 46;
  static constexpr std::size_t kLoginBlockSize = 140, kPortOffset = 4, kUserLengthOffset = 8,
                               kPasswordLengthOffset = 10, kUserOffset = 12,
                               kPasswordOffset = 76, kLoginFieldSize = 64;
  static constexpr int kSenderMaxChars = 63, kPortMaxChars = 5, kUserMaxChars = 24,
                       kPasswordMaxChars = 16, kAddressMaxChars = 4;
  // Firmware limits: the login from 2.09 (number), the event rows from 2.00 (version word).
  static constexpr int kLastFirmwareWithoutLogin = 208;
  static constexpr std::uint16_t kFirstVersionWithEvents = 0x0200;

  // firmwareConditions false: a module whose every firmware has the login
  // and the event rows.
  explicit CMailDlg(bool firmwareConditions = true);
  explicit CMailDlg(const MailPageVariant& variant);

  void SetDocument(ModuleDocumentCore* document) override;
  void OnKillActive() { CancelGridEdits(); }
  void OnCancel() { CancelGridEdits(); }

  // Whether the node's firmware has the SMTP port and login, and the event rows.
  bool HasLogin() const;
  bool HasEventRows() const;
  void UpdateMailControls();

  // Change handlers.
  virtual void OnServerChanged();
  void OnSenderChanged() { OnFieldChanged(kBlock1, kSenderBit); }
  void OnPortChanged() { OnFieldChanged(kBlock46, kPortBit); }
  void OnLoginChanged() { OnFieldChanged(kBlock46, kLoginBit); }
  void OnSelchangeEventDevice(int row);
  void OnSelchangeEvent1Device() { OnSelchangeEventDevice(0); }
  void OnSelchangeEvent2Device() { OnSelchangeEventDevice(1); }
  void OnSelchangeEvent3Device() { OnSelchangeEventDevice(2); }
  void OnSelchangeEvent4Device() { OnSelchangeEventDevice(3); }
  void OnEventAddressChanged(int row) { OnFieldChanged(kBlock1, EventBit(row)); }
  // Up-down steps: false when the step is cancelled.
  bool OnDeltaposFirst(int row, int delta);
  bool OnDeltaposLast(int row, int delta);
  void OnKillfocusFirst(int row);
  void OnKillfocusLast(int row);
  // The grids' messages (column, row); both answer 1.
  int OnSubjectChanged(int column, int row);
  int OnRecipientChanged(int column, int row);

  MyCug& Subjects() { return m_subjects; }
  MyCug1& Recipients() { return m_recipients; }
  static constexpr std::uint32_t EventBit(int row) { return kFirstEventBit >> row; }
  const MailPageVariant& Variant() const { return m_variant; }

  // The exchanged values. The server address holds the first octet in the top byte.
  std::uint32_t m_server = 0;
  std::string m_sender;
  std::string m_port = "1";
  std::string m_userName;
  std::string m_password;
  std::array<MailEventRow, kEvents> m_events;

 protected:
  void LoadValues(const NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  // A bad port keeps the sheet open with the user's other edits.
  bool RefusesInvalidValues() const override { return true; }

 private:
  void LoadLogin(const NodeRecord& node);
  void EnableEventRow(int row);
  void EventRowTouched(int row, int message);
  void CancelGridEdits();
  std::uint16_t StoredPort() const;

  MailPageVariant m_variant;
  bool m_firmwareConditions;
  MyCug m_subjects;
  MyCug1 m_recipients;
};

}  // namespace fw
