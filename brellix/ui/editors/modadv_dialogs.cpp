/*
 * Builds three small forms over editor objects that hold the data and the logic. Each constructor
 * adds its controls in reading order under the editor's own ids, sets the callbacks through which
 * FormDialog reports changes and OK, and calls Finish last. The parameter form can also open the
 * conversion form above itself, through a callback it leaves in its editor.
 */
#include "brellix/ui/editors/modadv_dialogs.h"

namespace blxui {

using namespace blx::editors;

CFormCOMFormatDialog::CFormCOMFormatDialog(wxWindow* parent, CFormCOMFormatDlg& editor, unsigned codePage)
    : FormDialog(parent, "Conversion Format", editor, codePage) {
  using D = CFormCOMFormatDlg;
  BeginGroup("", true);
  AddRadio(D::kUnsigned, "Unsigned", true);
  AddRadio(D::kSigned, "Signed", false);
  EndGroup();
  BeginGroup("", true);
  AddRadio(D::kWord, "Word", true);
  AddRadio(D::kDoubleWord, "Double Word", false);
  EndGroup();
  AddCheck(D::kByteSwap, "Byte Swap");
  AddCheck(D::kWordSwap, "Word Swap");
  AddCheck(D::kBcd, "BCD => DEC");
  AddCheck(D::kHigh1000, "High Word * 1000");
  AddCheck(D::kHigh10000, "High Word * 10000");
  onChange = [&editor](int id) { editor.OnClicked(id); };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CFormCOMStatusDialog::CFormCOMStatusDialog(wxWindow* parent, CFormCOMStatusDlg& editor, unsigned codePage)
    : FormDialog(parent, "Communication Status", editor, codePage) {
  BeginRow();
  AddText(CFormCOMStatusDlg::kStart, "D", 70);
  AddText(CFormCOMStatusDlg::kEnd, "~ D", 70);
  EndRow();
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CFormCOMRWDialog::CFormCOMRWDialog(wxWindow* parent, CFormCOMRWDlg& editor, unsigned codePage)
    : FormDialog(parent, "Parameter Edit", editor, codePage) {
  using D = CFormCOMRWDlg;
  BeginGroup("Slave");
  AddText(D::kSlaveId, "Slave ID", 60);
  AddChoice(D::kDeviceType, "Device Type", 200);
  AddChoice(D::kDataType, "Data Type", 300);
  AddText(D::kSlave, "Address", 100);
  BeginRow();
  AddStatic(D::kLengthLabel);
  AddText(D::kLength, "", 60);
  EndRow();
  EndGroup();
  AddStatic(D::kDirection);
  BeginGroup("Master");
  AddStatic(D::kPlcType);
  BeginRow();
  AddStatic(D::kMasterPrefix);
  AddText(D::kMaster, "", 100);
  EndRow();
  BeginRow();
  AddButton(D::kConversion, "Conversion Format");
  AddStatic(D::kConversionText);
  EndRow();
  EndGroup();
  AddText(D::kDescription, "Description", 260);
  // The format editor is started before its window is built, and only wxID_OK counts as accepted.
  // The callback stays in the editor and refers to this window, so it may run only while the
  // dialog exists.
  editor.runFormat = [this, codePage](CFormCOMFormatDlg& format) {
    format.OnInitDialog();
    CFormCOMFormatDialog dialog(this, format, codePage);
    return dialog.ShowModal() == wxID_OK;
  };
  // Ids without a branch, such as the address and length texts, call nothing in the editor from
  // here.
  onChange = [&editor](int id) {
    if (id == D::kDeviceType) editor.OnSelchangeDeviceType();
    else if (id == D::kDataType) editor.OnSelchangeDataType();
    else if (id == D::kConversion) editor.OnConversionFormat();
  };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

}  // namespace blxui
