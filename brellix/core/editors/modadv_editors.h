// The Modbus-advanced dialogs: the item editor "Parameter Edit" (115), the
// conversion flags "Conversion Format" (147) and the table's state block
// "Communication Status" (148). None changes the project: the caller
// presets them and writes back after OK.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/core/editors/modadv_items.h"

namespace blx::editors {

class CFormCOMFormatDlg : public EditorForm {
 public:
  enum : int {
    kDialogId = 147,
    kUnsigned = 2150,
    kSigned = 2151,
    kWord = 2152,
    kDoubleWord = 2153,
    kByteSwap = 2154,
    kWordSwap = 2155,
    kBcd = 2156,
    kHigh1000 = 2157,
    kHigh10000 = 2158,
  };
  int m_nFlags = 0;

  void OnInitDialog();
  // A click on one of the controls (after the window's values are read).
  void OnClicked(int id);
  bool OnOK();

 private:
  void WordRule();
};

class CFormCOMStatusDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, Notifier* notifier) : records(records), notifier(notifier) {}
    ProjectRecords& records;
    Notifier* notifier;
  };

  enum : int { kDialogId = 148, kStart = 1871, kEnd = 1877 };

  explicit CFormCOMStatusDlg(const Parts& project);
  void OnInitDialog();
  bool OnOK();
  const std::string& StartText() const { return Text(kStart); }

 private:
  Parts m_project;
};

class CFormCOMRWDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, DeviceAreas& areas, const ModuleCatalogue& catalogue, Notifier* notifier)
        : records(records), areas(areas), catalogue(catalogue), notifier(notifier) {}
    ProjectRecords& records;
    DeviceAreas& areas;
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 115,
    kSlaveId = 1861,
    kMaster = 1862,
    kConversionText = 1866,
    kConversion = 1867,
    kDeviceType = 1868,
    kSlave = 1869,
    kLength = 1870,
    kDescription = 1872,
    kMasterPrefix = 1873,
    kLengthLabel = 1875,
    kDirection = 1878,
    kDataType = 1879,
    kPlcType = 1880,
  };

  explicit CFormCOMRWDlg(const Parts& project);
  int m_nItemKind = 0;   // 0 bit table, 1 word table
  int m_nTableKind = 0;  // kReadBit ... kWriteWord
  std::uint16_t m_nModel = 0;
  std::uint32_t m_nFirmware = 0;
  // The row's texts and indices; after OK what passed the range rules.
  ItemTexts m_texts;
  // Runs the conversion dialog modally after its start; true on OK.
  std::function<bool(CFormCOMFormatDlg&)> runFormat;

  void OnInitDialog();
  void OnSelchangeDeviceType();
  void OnSelchangeDataType();
  void OnConversionFormat();
  bool OnOK();

 private:
  void FillDataTypes();
  // The slave address mask of the Data Type shown, and its default text.
  void SetSlaveEdit(bool defaultText = true);
  int Code() const;
  void ReadTexts();

  Parts m_project;
};

}  // namespace blx::editors
