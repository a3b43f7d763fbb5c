// The host's link settings record and its home in QRV.ini [CommConf].
//
// The main frame owns one LinkSettings; the dialog, the search commands and
// the start-up code change it, and ApplyLinkSettings (link_settings_apply.h)
// hands it to both communication libraries so the modules see the same link.
#pragma once

#include <cstdint>
#include <string>

namespace qrv::host {

inline constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFF;
inline constexpr const char* kCommConfSection = "CommConf";

enum LinkType : int { kLinkSerial = 0, kLinkEthernet = 1, kLinkManager = 2 };
enum ManagerInterface : int { kManagerRs232 = 1, kManagerUsb = 2, kManagerEthernet = 3 };

struct LinkSettings {
  int CommType = kLinkSerial;
  int ComPortNum = 1;
  int Parity = 2;  // 0 none, 1 odd, 2 even
  int DataLen = 7;
  int StopBits = 1;
  int BaudRate = 9600;
  int StationAddr = 0;
  int ModbusMode = 0;  // 0 ASCII, 1 RTU; the libraries take the value + 1
  std::uint32_t IPAddress = kBroadcastAddress;  // host byte order
  int ReplyWaitMs = 500;  // wait for each further search reply; not stored
  int TalvexPort = 0;     // -1 when the manager did not answer
  int TalvexDrv = -1;
  int TalvexDrvID = -1;
  int TalvexInter = 0;
  int TalvexCOM = 0;
  int NetInterface = 0;
  std::uint32_t HostIPAddr = kBroadcastAddress;  // host byte order

  bool operator==(const LinkSettings&) const = default;
};

// Reads [CommConf] of iniPath into settings; every missing key takes its
// file default (a missing file gives serial, COM0, 7E1, 9600, broadcast).
// ReplyWaitMs is left as it is.
void LoadCommConf(const std::string& iniPath, LinkSettings& settings);

// Writes the sixteen keys in their fixed order, creating the folder when it
// is missing. False with *error set when the file could not be written
// (the text the user is shown, WriteFailureText).
bool SaveCommConf(const std::string& iniPath, const LinkSettings& settings,
                  std::string* error = nullptr);

// "a.b.c.d" from a host-order address (first octet in the top byte).
std::string FormatIPv4(std::uint32_t hostOrder);
// Dotted text to host order; a blank or malformed text gives 0, as the
// Windows address conversion the settings were designed around did.
std::uint32_t ParseIPv4OrZero(const std::string& text);

}  // namespace qrv::host
