/*
 * Drives three modal forms for Modbus rows: conversion flags, the start of the state block, and
 * one item. The item form receives its row as texts and list indices in m_texts, turns them into
 * choices, masks and defaults, and reads the controls back on changes and on OK. The device type
 * decides the data type list, and both decide the slave address mask, so these steps run in that
 * order. OnOK checks the ranges and replaces a refused text in its control.
 */
#include "brellix/core/editors/modadv_editors.h"

#include <cstdio>

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

// --- Conversion format

void CFormCOMFormatDlg::OnInitDialog() {
  SetChecked(kUnsigned, !(m_nFlags & 0x01));
  SetChecked(kSigned, m_nFlags & 0x01);
  SetChecked(kWord, !(m_nFlags & 0x02));
  SetChecked(kDoubleWord, m_nFlags & 0x02);
  SetChecked(kByteSwap, m_nFlags & 0x04);
  SetChecked(kWordSwap, m_nFlags & 0x08);
  SetChecked(kBcd, m_nFlags & 0x10);
  SetChecked(kHigh1000, m_nFlags & 0x20);
  SetChecked(kHigh10000, m_nFlags & 0x40);
  // Runs last because it reads the double word button set above. Flags of 0x20 without 0x02
  // therefore lose the kHigh1000 box here, and OK would return 0.
  WordRule();
}

// kHigh1000 and kHigh10000 apply to double words alone. They are cleared as well as disabled,
// since a disabled box left checked would still be packed by OnOK.
void CFormCOMFormatDlg::WordRule() {
  const bool doubleWord = Checked(kDoubleWord);
  Enable(kHigh1000, doubleWord);
  Enable(kHigh10000, doubleWord);
  if (!doubleWord) {
    SetChecked(kHigh1000, false);
    SetChecked(kHigh10000, false);
  }
}

void CFormCOMFormatDlg::OnClicked(int id) {
  // The radio pairs hold one choice each.
  if (id == kUnsigned || id == kSigned) SetChecked(id == kUnsigned ? kSigned : kUnsigned, !Checked(id));
  if (id == kWord || id == kDoubleWord) {
    SetChecked(id == kWord ? kDoubleWord : kWord, !Checked(id));
    WordRule();
  }
  // These three boxes exclude one another, but the rule acts when one becomes checked, so all may
  // be off.
  if (id == kBcd && Checked(kBcd)) SetChecked(kHigh1000, false), SetChecked(kHigh10000, false);
  if (id == kHigh1000 && Checked(kHigh1000)) SetChecked(kHigh10000, false), SetChecked(kBcd, false);
  if (id == kHigh10000 && Checked(kHigh10000)) SetChecked(kHigh1000, false), SetChecked(kBcd, false);
}

bool CFormCOMFormatDlg::OnOK() {
  m_nFlags = (Checked(kSigned) ? 0x01 : 0) | (Checked(kDoubleWord) ? 0x02 : 0) | (Checked(kByteSwap) ? 0x04 : 0) |
             (Checked(kWordSwap) ? 0x08 : 0) | (Checked(kBcd) ? 0x10 : 0) | (Checked(kHigh1000) ? 0x20 : 0) |
             (Checked(kHigh10000) ? 0x40 : 0);
  return true;
}

// --- Communication status

CFormCOMStatusDlg::CFormCOMStatusDlg(const Parts& project) : m_project(project) {
  SetLimit(kStart, 5, true);
  SetLimit(kEnd, 5, false);
  SetReadOnly(kEnd, true);
}

void CFormCOMStatusDlg::OnInitDialog() {
  char end[16];
  std::snprintf(end, sizeof end, "%04d", static_cast<int>(Number(kStart) + 15));
  SetText(kEnd, end);
}

bool CFormCOMStatusDlg::OnOK() {
  const long long start = Number(kStart);
  const int series = m_project.records.Family();
  // For kKesto the highest start is 9984, since the block ends 15 registers later and 9984 + 15 =
  // 9999 is the last four-digit number. Another series gets -1, which switches the check off.
  const long long limit = series == kKesto ? 9984 : series == kOrunel ? 32767 : -1;
  if (limit >= 0 && start > limit) {
    EditorMessage(m_project.notifier, 44, DecimalText(limit));
    SetText(kStart, DecimalText(limit));
    FocusField(kStart);
    return false;
  }
  return true;
}

// --- Item editor

CFormCOMRWDlg::CFormCOMRWDlg(const Parts& project) : m_project(project) {
  m_texts.device = -1;
  m_texts.dataType = -1;
  SetLimit(kSlaveId, 3, true);
  SetLimit(kLength, 3, true);
  SetLimit(kDescription, 30, false);
}

int CFormCOMRWDlg::Code() const { return DataTypeCode(Selection(kDeviceType) == 0 ? 0 : 1, Selection(kDataType)); }

// Refills the data type list and falls back to its first entry. The device in m_texts wins over
// the one shown when both are 1 or more, so ReadTexts has to run first after a change: going from
// 3 to 7 on a read bit table would otherwise still offer M, Y and X instead of M.
void CFormCOMRWDlg::FillDataTypes() {
  const int shown = Selection(kDeviceType);
  // A controller's entries by the device type stored (1-6 or 7-8).
  const int device = shown == 0 ? 0 : (m_texts.device >= 1 ? m_texts.device : (shown < 0 ? 0 : shown));
  // The module counts as found here. A caller that found none passes model 0 and firmware 0, which
  // fails the firmware minimum in both series.
  const bool code3 = SupportsReadCode3(m_project.records.Family(), SetModule{true, m_nModel, m_nFirmware});
  SetChoices(kDataType, DataTypeList(m_nTableKind, device, code3));
  Select(kDataType, 0);
}

void CFormCOMRWDlg::SetSlaveEdit(bool defaultText) {
  const int code = Code();
  const std::string text = SelectedText(kDataType);
  const int device = Selection(kDeviceType);
  if (code == 0) {
    if (text == "D") {
      const bool wide = device == 7 || device == 8;
      SetLimit(kSlave, wide ? 5 : 4, true);
      if (defaultText) SetText(kSlave, wide ? "00000" : "0000");
    } else if (text == "M") {
      SetLimit(kSlave, 4, true);
      if (defaultText) SetText(kSlave, "0000");
    }
  } else if (code == 2) {
    SetLimit(kSlave, 6, true);
    // Six-digit addresses count from 1, so the default is 000001, which TextsToItem turns into
    // address 0.
    if (defaultText) SetText(kSlave, "000001");
  } else if (code == 1 || code == 3) {
    SetLimit(kSlave, 4, false, true);
    if (defaultText) SetText(kSlave, "0000");
  }
}

void CFormCOMRWDlg::OnInitDialog() {
  const int series = m_project.records.Family();
  const bool bits = m_nItemKind == 0;
  SetText(kLengthLabel, EditorUiText(m_project.notifier, bits ? 102 : 179, ""));
  const std::string prefix =
      bits ? EditorUiText(m_project.notifier, 162, "M") : EditorUiText(m_project.notifier, 163, "D");
  if (series == kKesto || (series == kOrunel && bits)) SetLimit(kMaster, 4, true), SetText(kMaster, "0000");
  else if (series == kOrunel) SetLimit(kMaster, 5, true), SetText(kMaster, "00000");
  SetChoices(kDeviceType, DeviceTypeList(series));
  Select(kDeviceType, m_texts.device);
  FillDataTypes();
  SetSlaveEdit();
  SetText(kMasterPrefix, prefix);
  const bool readWord = m_nTableKind == kReadWord;
  SetText(kDirection, m_nTableKind == kReadBit || readWord ? "<<" : ">>");
  Show(kConversion, readWord);
  Show(kConversionText, readWord);
  SetText(kConversionText, FormatConversionFlags(m_texts.conversion));
  if (series == kKesto) SetText(kPlcType, GetKestoModelName(m_project.areas.KestoModelCode()));
  else if (series == kOrunel)
    SetText(kPlcType, m_project.catalogue.ControllerFamilies().GetSize() > 1 ? m_project.catalogue.ControllerFamilies().GetAt(1) : "");
  else SetText(kPlcType, prefix);
  // The row's own texts replace the defaults, under the mask of the row's
  // own data type (not the first entry's).
  Select(kDataType, m_texts.dataType);
  SetSlaveEdit(false);
  if (!m_texts.master.empty()) SetText(kMaster, m_texts.master);
  if (!m_texts.slave.empty()) SetText(kSlave, m_texts.slave);
  SetText(kSlaveId, m_texts.slaveId);
  SetText(kLength, m_texts.length);
  SetText(kDescription, m_texts.description);
}

void CFormCOMRWDlg::ReadTexts() {
  m_texts.device = Selection(kDeviceType);
  m_texts.dataType = Selection(kDataType);
  m_texts.master = Text(kMaster);
  m_texts.slave = Text(kSlave);
  m_texts.slaveId = Text(kSlaveId);
  m_texts.length = Text(kLength);
  m_texts.description = Text(kDescription);
}

// The first ReadTexts hands the new device to FillDataTypes. The second records the reset data
// type and the emptied slave. SetSlaveEdit then puts the default address into the control, and it
// reaches m_texts with the next ReadTexts, at the latest on OK.
void CFormCOMRWDlg::OnSelchangeDeviceType() {
  ReadTexts();
  FillDataTypes();
  SetText(kSlave, "");
  ReadTexts();
  SetSlaveEdit();
}

void CFormCOMRWDlg::OnSelchangeDataType() {
  // The old address is dropped because the notation may change with the type: 0010 is 10 under M
  // but 16 under Y.
  SetText(kSlave, "");
  ReadTexts();
  SetSlaveEdit();
}

void CFormCOMRWDlg::OnConversionFormat() {
  CFormCOMFormatDlg format;
  format.m_nFlags = m_texts.conversion;
  if (runFormat && runFormat(format)) m_texts.conversion = format.m_nFlags;
  SetText(kConversionText, FormatConversionFlags(m_texts.conversion));
}

bool CFormCOMRWDlg::OnOK() {
  ReadTexts();
  const int series = m_project.records.Family();
  const CommParam& comm = m_project.records.comm;
  const int type = series == kKesto ? comm[kKestoModelGroup] : series == kOrunel ? comm[kOrunelCpuSeries] : -1;
  const auto failure = CheckItemRanges(series, type, m_nTableKind, m_texts, SelectedText(kDataType));
  if (!failure) return true;
  EditorMessage(m_project.notifier, failure->message, failure->argument);
  // Indexed by ItemField, so the order here must follow that enum.
  static const int kFields[] = {kSlaveId, kLength, kMaster, kSlave};
  const int field = kFields[static_cast<int>(failure->field)];
  SetText(field, failure->text);
  FocusField(field);
  ReadTexts();
  return false;
}

}  // namespace blx::editors
