// The modal "History Data" dialog: one block of bytes in a byte view. Its
// option boxes and row-width slider exist but stay hidden; the view shows
// addresses, hex and characters, 16 bytes a row, 4-digit addresses.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxCheckBox;
class wxSlider;

namespace qrv {

class CHexEditCtrl;

class CHexEditDlg : public wxDialog {
 public:
  static constexpr int kShowAddressId = 1002;
  static constexpr int kShowHexId = 1003;
  static constexpr int kShowAsciiId = 1004;
  static constexpr int kAddress8Id = 1005;
  static constexpr int kSliderId = 1006;
  static constexpr int kViewId = 1007;

  explicit CHexEditDlg(wxWindow* parent);
  CHexEditCtrl* View() const { return m_view; }

 private:
  void ApplyOptions();

  wxSlider* m_slider = nullptr;
  CHexEditCtrl* m_view = nullptr;
  wxCheckBox* m_showAddress = nullptr;
  wxCheckBox* m_showHex = nullptr;
  wxCheckBox* m_showAscii = nullptr;
  wxCheckBox* m_address8 = nullptr;
};

}  // namespace qrv
