// "Communication Setting" (dialog 110) without a toolkit: the eleven link
// members the callers preset and read back, the lists and their selections,
// which controls are usable for the link type and series, Default, OK and
// the hidden speed-setup and detection handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace blx {

// One drop-down list: its entries, the selected index (-1 none) and whether
// it can be used.
struct CommSetList {
  std::vector<std::string> entries;
  int selection = -1;
  bool enabled = true;
  // The text of the selection; empty without one.
  std::string Text() const;
  // Selects the first entry that begins with text (letters in either case);
  // entry 0 when none does (none at all in an empty list).
  void SelectPrefix(const std::string& text);
};

// What speed setup and detection do on the active document's stored link.
class CommSpeedLink {
 public:
  virtual ~CommSpeedLink() = default;
  // -1 when the link did not open (it has told the user).
  virtual int OpenLink() = 0;
  virtual void CloseLink(int handle) = 0;
  virtual bool ScanSerialPorts(int handle, int& baudRate, int& formatCode) = 0;
  virtual bool SendCommSpeedSetup(int handle, int baudRate, int formatCode) = 0;
};

class CCommSetDlg {
 public:
  static constexpr int kDialogId = 110;
  static constexpr int kOk = 1, kCancel = 2;
  static constexpr int kCommType = 1050, kStation = 1051, kIpAddress = 1052, kComPort = 1053, kDefault = 1054;
  static constexpr int kBaudRate = 1056, kFormat = 1057, kMode = 1058, kIpList = 1059, kPort = 1060;
  static constexpr int kDetect = 1062, kSpeedGroup = 1063, kSpeedSource = 1064, kSpeedSetup = 1065;
  static constexpr int kRetry = 1066, kTimeout = 1067;

  // series: PLCSeries of the active project (-1 without one); comPorts: the
  // computer's serial ports ("COM3", possibly with a name after it).
  CCommSetDlg(int series, std::vector<std::string> comPorts);

  std::string Caption() const { return "Communication Setting"; }

  // Members the callers preset and read back.
  int m_nCommTypeIndex = -1;
  int m_nStationIndex = -1;
  int m_nRetry = 3;
  int m_nTimeout = 10;
  std::uint32_t m_dwIPAddress = 0;
  int m_nPort = 0;
  int m_nComPort = 0;
  int m_nBaudRate = 0;
  int m_nFormatIndex = -1;
  int m_nModeIndex = -1;
  int m_nSpeedSourceIndex = -1;
  // Working members: list indexes.
  int m_nBaudIndex = -1;
  int m_nRetryIndex = -1;
  int m_nTimeoutIndex = -1;

  bool OnInitDialog();
  void OnSelchangeCommType();
  void OnSelchangeComPort();
  void OnDefault();
  // After the IP list dialog's OK: its address into the IP address control.
  void OnIPList(std::uint32_t chosen);
  // True ends the dialog with OK.
  bool OnOK();
  void OnSpeedSetup(CommSpeedLink& link);
  void OnDetect(CommSpeedLink& link);

  // The controls as the window shows them.
  CommSetList& List(int id);
  const CommSetList& List(int id) const;
  std::string m_portText;           // edit 1060
  std::uint32_t m_ipControl = 0;    // IP address control 1052
  bool IsEnabled(int id) const;
  bool IsShown(int id) const;
  // Texts shown in message boxes (the range message of the port).
  std::function<void(const std::string&)> showText;

  // Dialog data exchange: members to the controls, and back (false when the
  // port is no number from 0 to 65535; its message shown).
  void MembersToControls();
  bool ControlsToMembers();

 private:
  void EnableSerial(bool serial);
  static int NumberAfterPrefix(const std::string& text);

  int m_series;
  std::map<int, CommSetList> m_lists;
  std::map<int, bool> m_enabled;  // buttons, edit, IP control, group
};

}  // namespace blx
