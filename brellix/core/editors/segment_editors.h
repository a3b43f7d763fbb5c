// The four dialogs of one packet segment: constant bytes (122), length
// (123), checksum (124) and variable (126). Each is preset with a format
// byte and data bytes and gives them back after OK; none touches the
// document's records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"

namespace blx::editors {

using Bytes = std::vector<std::uint8_t>;

// Message or address constant.
class CPktMsgEditDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(blx::ItemTexts& texts, Notifier* notifier) : texts(texts), notifier(notifier) {}
    blx::ItemTexts& texts;
    Notifier* notifier;
  };

  enum : int { kDialogId = 122, kFormat = 1663, kValue = 1666, kControlChars = 1669, kAdd = 1670, kDel = 1671 };

  explicit CPktMsgEditDlg(const Parts& project);
  int m_nAddressMode = 0;  // 0 message, 1 address
  int m_nFormat = 1;       // 1 Hex, 2 ASCII, 3 Code
  int m_nCtrlChoice = 0;
  Bytes m_bytes;

  void OnInitDialog();
  const std::string& Caption() const { return m_caption; }
  void OnSelchangeFormat();
  void OnAdd();
  void OnDel();
  bool OnOK();

 private:
  void SetUpField();
  void ShowBytes();
  void SetAddDel();

  Parts m_project;
  std::string m_caption;
};

// Length field: one or two bytes.
class CPktMsgLenDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    explicit Parts(Notifier* notifier) : notifier(notifier) {}
    Notifier* notifier;
  };

  enum : int { kDialogId = 123, kClass = 1663, kValue = 1664, kFormat = 1667 };

  explicit CPktMsgLenDlg(const Parts& project);
  std::uint8_t m_nFormat = 0;
  Bytes m_bytes;

  void OnInitDialog();
  bool OnOK();

 private:
  Parts m_project;
};

// Checksum: kind and format in the format byte; covered range and initial
// value in four bytes.
class CPktMsgChkDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(const ModuleCatalogue& catalogue, Notifier* notifier) : catalogue(catalogue), notifier(notifier) {}
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
  };

  enum : int { kDialogId = 124, kClass = 1663, kValue = 1664, kReverse = 1665, kFormat = 1667 };

  explicit CPktMsgChkDlg(const Parts& project);
  std::uint8_t m_nFormat = 0;
  Bytes m_bytes = Bytes(4, 0);

  void OnInitDialog();
  bool OnOK();

 private:
  Parts m_project;
};

// Message or address variable: where the value and its length come from.
class CPktMsgVarEditDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(blx::ItemTexts& texts, HardwareState& hw, Notifier* notifier) : texts(texts), hw(hw), notifier(notifier) {}
    blx::ItemTexts& texts;
    HardwareState& hw;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 126,
    kFormat = 1702,
    kValueText = 1703,
    kReverse = 1704,
    kVarFunction = 1705,
    kVarRegister = 1706,
    kVarNumber = 1707,
    kLenFunction = 1710,
    kLenRegister = 1711,
    kLenNumber = 1712,
    kConstant = 1713,
  };
  static constexpr int kSize = 14;

  explicit CPktMsgVarEditDlg(const Parts& project);
  int m_nSeries = 0;
  int m_nAddressMode = 0;
  int m_nPacketKind = 1;
  std::uint8_t m_nFormat = 0;
  Bytes m_bytes = Bytes(kSize, 0);

  void OnInitDialog();
  const std::string& Caption() const { return m_caption; }
  // Format, Reverse or a register list changed.
  void OnChange(int id);
  void OnSelchangeVarFunction();
  void OnSelchangeLenFunction();
  // A number field lost the focus.
  void OnKillFocus(int id);
  bool OnOK();

 private:
  struct Window {
    int first, last;
  };
  void FillRegisters(int list, const std::string& function);
  void ApplyVarFunction(bool preset);
  void ApplyLenFunction(bool preset);
  // Why a register number is refused (message, its arguments, the text the
  // field gets back); none when the check takes it.
  struct Refusal {
    int message;
    std::string a1, a2, text;
  };
  std::optional<Refusal> RegisterRefusal(bool variable, long long number) const;
  bool CheckRegister(bool variable);
  bool CheckConstant();
  // Active mapping windows of the Ilkara series for reads or writes.
  std::vector<Window> Windows(bool write) const;
  void Store();
  void ShowValue();
  int Word(int at) const;

  Parts m_project;
  std::string m_caption;
};

// The 14 bytes a new variable segment starts with: a read of D register 0,
// length constant 1.
Bytes DefaultVariableBytes();

}  // namespace blx::editors
