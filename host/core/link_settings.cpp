/*
 * Moves the link settings between the record and the [CommConf] section, and wraps the IPv4 text
 * conversions. Loading asks for each key with its own default, and saving turns the record into a
 * list of text pairs that goes out in one write. The two addresses are stored as hexadecimal and
 * the other keys as decimal, so a key's base must change in the reader and the writer together.
 */
#include "host/core/link_settings.h"

#include <arpa/inet.h>

#include <cstdio>

#include "common/core/ini/ini.h"
#include "common/core/net/ipv4_text.h"
#include "common/core/text/write_failure.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"

namespace qrv::host {

void LoadCommConf(const std::string& iniPath, LinkSettings& s) {
  // The profile's number rule: 32-bit strtoul in the key's base, kept as the
  // bit pattern, so a stored -1 reads back as -1 and "FFFFFFFF" as broadcast.
  const CIni ini(iniPath);
  auto num = [&ini](const char* key, int def) { return ini.GetInt(kCommConfSection, key, def); };
  auto address = [&ini](const char* key) {
    return static_cast<std::uint32_t>(ini.GetUInt(kCommConfSection, key, kBroadcastAddress, 16));
  };
  // These defaults belong to the file and differ in places from the record's initialisers: a
  // missing ComPortNum gives 0 where a fresh LinkSettings holds 1, and a missing TalvexCOM gives 1
  // where it holds 0.
  s.CommType = num("CommType", 0);
  s.ComPortNum = num("ComPortNum", 0);
  s.DataLen = num("DataLen", 7);
  s.Parity = num("Parity", 2);
  s.StopBits = num("StopBits", 1);
  s.BaudRate = num("BaudRate", 9600);
  s.StationAddr = num("StationAddr", 0);
  s.ModbusMode = num("ModbusMode", 0);
  s.IPAddress = address("IPAddress");
  s.NetInterface = num("NetInterface", 0);
  s.HostIPAddr = address("HostIPAddr");
  s.TalvexPort = num("TalvexPort", 0);
  s.TalvexDrv = num("TalvexDrv", -1);
  s.TalvexDrvID = num("TalvexDrvID", -1);
  s.TalvexInter = num("TalvexInter", 0);
  s.TalvexCOM = num("TalvexCOM", 1);
}

bool SaveCommConf(const std::string& iniPath, const LinkSettings& s, std::string* error) {
  const std::string folder = platform::DirName(iniPath);
  auto hex = [](std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return std::string(buf);
  };
  // One rewrite for the whole record: another copy writing at the same time
  // then sees all of it or none of it.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"CommType", std::to_string(s.CommType)},
      {"ComPortNum", std::to_string(s.ComPortNum)},
      {"DataLen", std::to_string(s.DataLen)},
      {"Parity", std::to_string(s.Parity)},
      {"StopBits", std::to_string(s.StopBits)},
      {"BaudRate", std::to_string(s.BaudRate)},
      {"StationAddr", std::to_string(s.StationAddr)},
      {"ModbusMode", std::to_string(s.ModbusMode)},
      {"IPAddress", hex(s.IPAddress)},
      {"NetInterface", std::to_string(s.NetInterface)},
      {"HostIPAddr", hex(s.HostIPAddr)},
      {"TalvexPort", std::to_string(s.TalvexPort)},
      {"TalvexDrv", std::to_string(s.TalvexDrv)},
      {"TalvexDrvID", std::to_string(s.TalvexDrvID)},
      {"TalvexInter", std::to_string(s.TalvexInter)},
      {"TalvexCOM", std::to_string(s.TalvexCOM)},
  };
  WriteFailures writes;
  // The folder must exist before the file can be created in it; if that step fails, the INI write
  // is not attempted.
  if (writes.Run(iniPath, [&] {
        return platform::MakeDirectories(folder) && platform::IniWriteStrings(iniPath, kCommConfSection, keys);
      })) {
    return true;
  }
  // The error pointer is optional; a caller that passes null still learns of the failure from the
  // result.
  if (error) *error = WriteFailureText(writes.Path(), writes.Reason());
  return false;
}

std::string FormatIPv4(std::uint32_t a) { return Ipv4Text(a); }

// A failed parse collapses to 0, not to kBroadcastAddress.
std::uint32_t ParseIPv4OrZero(const std::string& text) { return ParseIpv4Text(text).value_or(0); }

}  // namespace qrv::host
