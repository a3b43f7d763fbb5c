// The gateway's "Mail" page: the controller's mail page on the gateway's
// blocks. Three digital alarm inputs X0-X2 (block 10), each ticked on or off
// with its trigger edge, mail their subjects (MyCug, block 1) to up to ten
// recipients (MyCug1: marks in block 1, addresses in block 2).
#pragma once

#include <array>
#include <cstdint>

#include "modules/framework/core/pages/mail_page.h"

namespace gw {

// The tables are the framework's, laid out for the gateway's blocks.
using MyCug = fw::MyCug;
using MyCug1 = fw::MyCug1;

class CMailDlg : public fw::CMailDlg {
 public:
  static constexpr int kDialogId = 602;
  static constexpr int kAlarms = 3;
  enum ControlId : int {
    IDC_ALARM1 = 1100,  // check boxes 1100-1102
    IDC_TRIGGER1 = 1103,  // trigger combos 1103-1105
    IDC_SMTP_SERVER = 1106,
    IDC_MAIL_FROM = 1107,
    IDC_SUBJECT_GRID = 1108,
    IDC_RECIPIENT_GRID = 1109,
  };
  enum Trigger : int { kFalling = 0, kRising = 1 };
  // Block 10 sits third in the page's write order.
  static constexpr std::size_t kBlock10 = 2;
  static constexpr std::uint16_t kAlarmBlock = 10;
  static constexpr std::size_t kAlarmBlockSize = 12, kAlarmOffset = 4;
  static constexpr std::uint32_t kAlarmBit = 0x80000000;
  // Alarm word bits.
  static constexpr std::uint16_t kEnabledBit = 0x8000, kHasRecipientBit = 0x0004,
                                 kRisingBit = 0x0001;

  static constexpr const char* kAlarmSubjectHeading = "Subject of Alarm";
  // A variant may head the alarm-subject column with its own text.
  explicit CMailDlg(const char* subjectHeading = kAlarmSubjectHeading);

  bool OnInitDialog() override;
  // Any address in the field counts as a change, the device's own included.
  void OnServerChanged() override { OnFieldChanged(kBlock1, kServerBit); }
  void OnAlarmClicked(int alarm);
  void OnTriggerChosen(int alarm);

  static constexpr int AlarmId(int alarm) { return IDC_ALARM1 + alarm; }
  static constexpr int TriggerId(int alarm) { return IDC_TRIGGER1 + alarm; }

  // The exchanged values of the alarm inputs.
  std::array<bool, kAlarms> m_alarmEnabled{};
  std::array<int, kAlarms> m_trigger{};

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  void OnDeviceLinkFailed() override;

 private:
  void EnableTriggers();
};

}  // namespace gw
