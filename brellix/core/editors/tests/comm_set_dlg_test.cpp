// "Communication Setting": the preset members shown by prefix selection,
// the link-type and series locks, Default, OK's numbers and the port range,
// and the hidden speed setup and detection on a scripted link.
#include "brellix/core/editors/comm_set_dlg.h"

#include <gtest/gtest.h>

namespace {

using blx::CCommSetDlg;
using Texts = std::vector<std::string>;

// Sets the members as a caller would before OnInitDialog, which turns them into list selections.
// Station, format, mode and speed source are list indices, while retry, timeout, baud rate and COM
// port are the numbers themselves: format 10 is "8, None, 1", but retry 10 is the entry "10".
CCommSetDlg Preset(int series, Texts ports, int type, int comPort, int timeout) {
  CCommSetDlg dlg(series, std::move(ports));
  dlg.m_nCommTypeIndex = type;
  dlg.m_nStationIndex = 12;
  dlg.m_nRetry = 10;
  dlg.m_nTimeout = timeout;
  dlg.m_dwIPAddress = 0x7F000001;
  dlg.m_nPort = 502;
  dlg.m_nComPort = comPort;
  dlg.m_nBaudRate = 38400;
  dlg.m_nFormatIndex = 10;
  dlg.m_nModeIndex = 1;
  dlg.m_nSpeedSourceIndex = 1;
  return dlg;
}

TEST(CommSet, OpeningSelectsTheStoredValuesByTheirBeginning) {
  struct Case {
    Texts ports;
    int comPort, timeout;
    const char* comText;
    int comNumber;
    const char* timeoutText;
  };
  // A stored number selects an entry that begins with its text, which need not be the same number.
  // Stored port 1 selects COM10 when COM1 is not listed, and a timeout of 10 selects "100". With
  // no match, as for port 9 or timeout 7, the first entry is taken, and an empty port list gives
  // an empty text and number 0.
  const Case cases[] = {
      {{"COM3", "COM1 (usb-Maker_Adapter)", "COM7"}, 7, 1500, "COM7", 7, "1500"},
      {{"COM3", "COM1 (usb-Maker_Adapter)"}, 1, 5000, "COM1 (usb-Maker_Adapter)", 1, "5000"},
      {{"COM3", "COM5"}, 9, 10, "COM3", 3, "100"},  // absent port: the first listed; 10 ms: "100"
      {{"COM3", "COM10"}, 1, 250, "COM10", 10, "250"},
      {{}, 4, 7, "", 0, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comText);
    CCommSetDlg dlg = Preset(0, c.ports, 0, c.comPort, c.timeout);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.List(CCommSetDlg::kComPort).Text(), c.comText);
    // Opening writes the selected entry's number back, so a stored port 9 that is not listed has
    // become 3 before OK is pressed.
    EXPECT_EQ(dlg.m_nComPort, c.comNumber);
    EXPECT_EQ(dlg.List(CCommSetDlg::kTimeout).Text(), c.timeoutText);
  }
}

TEST(CommSet, OpeningFillsTheListsAndKeepsTheStoredMode) {
  CCommSetDlg dlg = Preset(0, {"COM2"}, 1, 2, 500);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.Caption(), "Communication Setting");
  ASSERT_EQ(dlg.List(CCommSetDlg::kStation).entries.size(), 256u);
  EXPECT_EQ(dlg.List(CCommSetDlg::kStation).entries[255], "255");
  EXPECT_EQ(dlg.List(CCommSetDlg::kStation).Text(), "12");
  EXPECT_EQ(dlg.List(CCommSetDlg::kRetry).entries, (Texts{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                          "13", "14", "15", "16", "17", "18", "19", "20"}));
  EXPECT_EQ(dlg.List(CCommSetDlg::kRetry).Text(), "10");
  EXPECT_EQ(dlg.List(CCommSetDlg::kBaudRate).Text(), "38400");
  EXPECT_EQ(dlg.List(CCommSetDlg::kFormat).Text(), "8, None, 1");
  EXPECT_EQ(dlg.List(CCommSetDlg::kCommType).Text(), "Ethernet");
  EXPECT_EQ(dlg.m_ipControl, 0x7F000001u);
  EXPECT_EQ(dlg.m_portText, "502");
  // Ethernet: the address, its list and the port open, the serial lists locked.
  for (int id : {1052, 1059, 1060, 1050, 1051, 1066, 1067, 1054}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  for (int id : {1053, 1056, 1057, 1058, 1063, 1064, 1065}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;
  // These three stay hidden whatever the link type. Their enabled state still follows it, as the
  // checks after the switch to RS232 show.
  for (int id : {1063, 1064, 1065}) EXPECT_FALSE(dlg.IsShown(id)) << id;
  // The stored transfer mode is shown, not the type's.
  EXPECT_EQ(dlg.List(CCommSetDlg::kMode).Text(), "RTU");

  // RTU is selected explicitly, so the ASCII found below can only come from the change of link
  // type. Opening keeps a stored mode, but changing the type sets the mode that goes with it:
  // ASCII for entry 0, RTU for entry 1.
  dlg.List(CCommSetDlg::kMode).selection = 1;
  dlg.List(CCommSetDlg::kCommType).selection = 0;
  dlg.OnSelchangeCommType();
  EXPECT_EQ(dlg.List(CCommSetDlg::kMode).Text(), "ASCII");
  for (int id : {1053, 1056, 1057, 1058, 1063, 1064, 1065}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  for (int id : {1052, 1059, 1060}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;
  dlg.List(CCommSetDlg::kCommType).selection = 1;
  dlg.OnSelchangeCommType();
  EXPECT_EQ(dlg.List(CCommSetDlg::kMode).Text(), "RTU");
}

TEST(CommSet, OrunelLeavesOnlyTheTimeListsAndTheButtons) {
  // Both link types are tried because each would otherwise open its own set of fields. The series
  // lock has to win over the link-type lock.
  for (int type : {0, 1}) {
    CCommSetDlg dlg = Preset(1, {"COM1"}, type, 1, 100);
    ASSERT_TRUE(dlg.OnInitDialog());
    for (int id : {1050, 1051, 1052, 1060, 1059, 1054, 1053, 1056, 1057, 1058, 1064, 1065}) {
      EXPECT_FALSE(dlg.IsEnabled(id)) << id;
    }
    for (int id : {1066, 1067, 1, 2}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  }
}

TEST(CommSet, DefaultSwitchesToRs232AndKeepsTheAddressAndPort) {
  // COM4 is both stored and first in the list, so finding COM2 afterwards proves that Default
  // moves the selection and m_nComPort along with it.
  CCommSetDlg dlg = Preset(0, {"COM4", "COM2"}, 1, 4, 3000);
  ASSERT_TRUE(dlg.OnInitDialog());
  // These edits are still in the controls and not in the stored members. Default must leave them
  // there, and OnOK then stores them even though the link type is now RS232.
  dlg.m_portText = "8000";
  dlg.m_ipControl = 0xC0A80001;
  dlg.OnDefault();
  EXPECT_EQ(dlg.List(CCommSetDlg::kCommType).Text(), "RS232");
  EXPECT_EQ(dlg.List(CCommSetDlg::kStation).Text(), "0");
  EXPECT_EQ(dlg.List(CCommSetDlg::kRetry).Text(), "10");
  EXPECT_EQ(dlg.List(CCommSetDlg::kTimeout).Text(), "250");
  EXPECT_EQ(dlg.List(CCommSetDlg::kBaudRate).Text(), "9600");
  EXPECT_EQ(dlg.List(CCommSetDlg::kFormat).Text(), "7, Even, 1");
  EXPECT_EQ(dlg.List(CCommSetDlg::kMode).Text(), "ASCII");
  EXPECT_EQ(dlg.List(CCommSetDlg::kSpeedSource).Text(), "PLC");
  EXPECT_EQ(dlg.List(CCommSetDlg::kComPort).Text(), "COM2");
  EXPECT_EQ(dlg.m_nComPort, 2);
  for (int id : {1053, 1056, 1057, 1058, 1064, 1065}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nPort, 8000);
  EXPECT_EQ(dlg.m_dwIPAddress, 0xC0A80001u);
  EXPECT_EQ(dlg.m_nCommTypeIndex, 0);
  EXPECT_EQ(dlg.m_nBaudRate, 9600);
  EXPECT_EQ(dlg.m_nRetry, 10);
  EXPECT_EQ(dlg.m_nTimeout, 250);
  EXPECT_EQ(dlg.m_nModeIndex, 0);
}

TEST(CommSet, OkTakesTheNumbersAndRefusesAPortOutOfRange) {
  struct Case {
    const char* port;
    bool ok;
    int value;
  };
  // Both ends of the range are accepted. An empty text is refused and not read as 0, and the last
  // case is too large for a 32-bit int, so it must be turned down without overflowing. A refused
  // port leaves the stored 502.
  const Case cases[] = {{"0", true, 0}, {"65535", true, 65535}, {"65536", false, 502},
                        {"", false, 502}, {"99999999999", false, 502}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    CCommSetDlg dlg = Preset(0, {"COM1"}, 1, 1, 100);
    Texts shown;
    dlg.showText = [&](const std::string& text) { shown.push_back(text); };
    ASSERT_TRUE(dlg.OnInitDialog());
    // The edits come after OnInitDialog because opening fills the controls from the stored members
    // and would overwrite them.
    dlg.m_portText = c.port;
    dlg.List(CCommSetDlg::kTimeout).selection = 6;
    dlg.OnIPList(0x0A000002);
    EXPECT_EQ(dlg.OnOK(), c.ok);
    EXPECT_EQ(dlg.m_nPort, c.value);
    // Timeout and address are expected whether or not the port passed. A refused OK here has
    // therefore already changed those members, and only the port keeps its old value.
    EXPECT_EQ(dlg.m_nTimeout, 5000);
    EXPECT_EQ(dlg.m_dwIPAddress, 0x0A000002u);
    EXPECT_EQ(shown, c.ok ? Texts{} : Texts{"Please enter an integer between 0 and 65535."});
  }
}

TEST(CommSet, ComPortChangeTakesItsNumber) {
  // The number ends where the digits do, so the adapter name in brackets is ignored and the first
  // entry gives 12. Stored port 3 starts on the second entry, which makes the later change
  // visible.
  CCommSetDlg dlg = Preset(0, {"COM12 (usb-Maker_A)", "COM3"}, 0, 3, 100);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nComPort, 3);
  dlg.List(CCommSetDlg::kComPort).selection = 0;
  dlg.OnSelchangeComPort();
  EXPECT_EQ(dlg.m_nComPort, 12);
}

// Records the calls in order with their arguments and answers from its public fields, so a test
// can check both what was sent and that the link was closed.
class ScriptedSpeedLink : public blx::CommSpeedLink {
 public:
  int OpenLink() override {
    log.push_back("open");
    return handle;
  }
  void CloseLink(int h) override { log.push_back("close " + std::to_string(h)); }
  // The two results are filled in even when found is false. That lets a test show that the dialog
  // ignores them after a failed scan.
  bool ScanSerialPorts(int h, int& baud, int& format) override {
    log.push_back("scan " + std::to_string(h));
    baud = foundBaud;
    format = foundFormat;
    return found;
  }
  bool SendCommSpeedSetup(int h, int baud, int format) override {
    log.push_back("setup " + std::to_string(h) + " " + std::to_string(baud) + " " + std::to_string(format));
    return answered;
  }
  int handle = 4;
  bool found = true, answered = true;
  int foundBaud = 19200, foundFormat = 3;
  Texts log;
};

TEST(CommSet, SpeedSetupSendsTheChosenSidesSpeed) {
  struct Case {
    int source;
    bool found, answered;
    Texts log;
    const char* baud;
    int format;
  };
  // Source 1 sends 115200 with format 10 whatever the scan found, and source 0 sends the scanned
  // 19200 with format 3. The lists take the sent speed only after an answer; without one, or after
  // a failed scan, they keep the stored 38400 and 10. The link is closed in all four cases.
  const Case cases[] = {
      {1, true, true, {"open", "scan 4", "setup 4 115200 10", "close 4"}, "115200", 10},
      {0, true, true, {"open", "scan 4", "setup 4 19200 3", "close 4"}, "19200", 3},
      {0, true, false, {"open", "scan 4", "setup 4 19200 3", "close 4"}, "38400", 10},
      {1, false, true, {"open", "scan 4", "close 4"}, "38400", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    CCommSetDlg dlg = Preset(0, {"COM1"}, 0, 1, 100);
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.List(CCommSetDlg::kSpeedSource).selection = c.source;
    ScriptedSpeedLink link;
    link.found = c.found;
    link.answered = c.answered;
    dlg.OnSpeedSetup(link);
    EXPECT_EQ(link.log, c.log);
    EXPECT_EQ(dlg.List(CCommSetDlg::kBaudRate).Text(), c.baud);
    EXPECT_EQ(dlg.List(CCommSetDlg::kFormat).selection, c.format);
  }
}

TEST(CommSet, DetectionShowsTheFoundSettingsAndAClosedLinkEndsBoth) {
  CCommSetDlg dlg = Preset(0, {"COM1"}, 0, 1, 100);
  ASSERT_TRUE(dlg.OnInitDialog());
  ScriptedSpeedLink link;
  link.foundBaud = 57600;
  // Detection puts the scanned values straight into the lists and sends no setup. Format index 11
  // is "8, None, 2", one past the preset's 10, so the change can be seen.
  link.foundFormat = 11;
  dlg.OnDetect(link);
  EXPECT_EQ(link.log, (Texts{"open", "scan 4", "close 4"}));
  EXPECT_EQ(dlg.List(CCommSetDlg::kBaudRate).Text(), "57600");
  EXPECT_EQ(dlg.List(CCommSetDlg::kFormat).Text(), "8, None, 2");

  ScriptedSpeedLink closed;
  // A handle of -1 means the link did not open. Both operations then stop after the open call,
  // with nothing to scan or close, and the lists keep what the last detection found.
  closed.handle = -1;
  dlg.OnDetect(closed);
  dlg.OnSpeedSetup(closed);
  EXPECT_EQ(closed.log, (Texts{"open", "open"}));
  EXPECT_EQ(dlg.List(CCommSetDlg::kBaudRate).Text(), "57600");
}

}  // namespace
