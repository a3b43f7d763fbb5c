// KQ-20's "Permission and Stop Drive Condition" (firmware 1.07 on): which
// master may write to the drive and which lost connections stop it, block
// 0x34. Three pairs of conditions exclude each other (the box clicked
// wins); the timeouts are entered in 100 ms and travel as 32-bit
// milliseconds, high word first. Apply writes only when a control differs
// from the card; a page only looked at is not modified.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq20/core/card_page.h"

namespace kq20 {

class CCommunctionParameterSettingDialog : public CardPage<fw::SettingsPage> {
 public:
  static constexpr int kDialogId = 107;
  enum ControlId : int {
    IDC_WRITE_PERMISSION = 1078,
    IDC_MAJOR_MASTER_IP = 1079,
    IDC_DETECTION = 1081,
    IDC_CONDITION = 1082,
    IDC_EIP_IMPLICIT = 1083,
    IDC_EIP_MAJOR_EXPLICIT = 1084,
    IDC_EIP_ALL_EXPLICIT = 1085,
    IDC_EIP_TIMEOUT = 1086,
    IDC_MODBUS_MAJOR = 1087,
    IDC_MODBUS_ALL = 1088,
    IDC_MODBUS_TIMEOUT = 1089,
    IDC_CABLE_UNPLUGGED = 1090,  // never shown
  };
  static constexpr std::uint32_t kChangeBit = 0x80000000;
  static constexpr int kTimeoutMin = 1, kTimeoutMax = 1000, kTimeoutUnitMs = 100;
  static constexpr int kTimeoutMaxChars = 4;

  CCommunctionParameterSettingDialog();

  bool OnApply() override;
  bool CheckBeforeApply() override {
    return UpdateData(true) && ValidateExplicitTimeout() && ValidateModbusTimeout();
  }
  void LoadFromRecord() override;
  int OnQuerySiblings() override;

  // Whether any control differs from the card's block 0x34.
  bool IsChanged() const;
  // On leaving a timeout edit and on Apply: outside 1-1000 the card's value
  // comes back with 888. False when refused.
  bool ValidateModbusTimeout();
  bool ValidateExplicitTimeout();

  // Change handlers (the values already taken from the controls).
  void OnWritePermissionClicked();
  void OnEipMajorClicked();
  void OnEipAllClicked();
  void OnModbusMajorClicked();
  void OnModbusAllClicked();
  // Any other box, choice, address or timeout edit.
  void OnOtherChanged() { SetModified(true); }
  void OnKillfocusTimeout(int controlId);

  // The exchanged values.
  bool m_writePermission = false;
  std::uint32_t m_majorMasterIp = 0;  // first octet in the top byte
  int m_detection = 0, m_condition = 0;
  bool m_eipImplicit = false, m_eipMajor = false, m_eipAll = false;
  std::string m_eipTimeout;
  bool m_modbusMajor = false, m_modbusAll = false;
  std::string m_modbusTimeout;
  bool m_cableUnplugged = false;
  bool m_restored = false;  // a restore waits to be written

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  void OnDeviceLinkFailed() override;

 private:
  struct CardValues;
  bool CardBlock(CardValues& values) const;
  bool ValidateTimeout(std::string& text, std::size_t offset);
  // Without write permission the major master's address goes back to the
  // card's and its two conditions are cleared and disabled.
  void FollowWritePermission();
  // A box of the pairs only one of which may be checked (the major master
  // by EtherNet/IP or by Modbus, each protocol's major master or all
  // masters): when both of a pair are checked the clicked one wins.
  void OnPairedBoxClicked(bool CCommunctionParameterSettingDialog::*box);
};

}  // namespace kq20
