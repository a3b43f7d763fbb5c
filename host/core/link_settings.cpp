#include "host/core/link_settings.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>

#include "platform/file_util.h"
#include "platform/ini_file.h"

namespace qrv::host {
namespace {

// The profile's number rule: strtoul in the key's base, kept as the 32-bit
// pattern, so a stored -1 reads back as -1 and "FFFFFFFF" as broadcast.
std::uint32_t ReadNumber(const std::string& path, const char* key, std::uint32_t def, int base) {
  auto text = platform::IniRead(path, kCommConfSection, key);
  if (!text || text->empty()) return def;
  std::string cut = text->substr(0, 64);
  return static_cast<std::uint32_t>(std::strtoul(cut.c_str(), nullptr, base));
}

int ReadInt(const std::string& path, const char* key, int def) {
  return static_cast<int>(ReadNumber(path, key, static_cast<std::uint32_t>(def), 10));
}

}  // namespace

void LoadCommConf(const std::string& iniPath, LinkSettings& s) {
  s.CommType = ReadInt(iniPath, "CommType", 0);
  s.ComPortNum = ReadInt(iniPath, "ComPortNum", 0);
  s.DataLen = ReadInt(iniPath, "DataLen", 7);
  s.Parity = ReadInt(iniPath, "Parity", 2);
  s.StopBits = ReadInt(iniPath, "StopBits", 1);
  s.BaudRate = ReadInt(iniPath, "BaudRate", 9600);
  s.StationAddr = ReadInt(iniPath, "StationAddr", 0);
  s.ModbusMode = ReadInt(iniPath, "ModbusMode", 0);
  s.IPAddress = ReadNumber(iniPath, "IPAddress", kBroadcastAddress, 16);
  s.NetInterface = ReadInt(iniPath, "NetInterface", 0);
  s.HostIPAddr = ReadNumber(iniPath, "HostIPAddr", kBroadcastAddress, 16);
  s.TalvexPort = ReadInt(iniPath, "TalvexPort", 0);
  s.TalvexDrv = ReadInt(iniPath, "TalvexDrv", -1);
  s.TalvexDrvID = ReadInt(iniPath, "TalvexDrvID", -1);
  s.TalvexInter = ReadInt(iniPath, "TalvexInter", 0);
  s.TalvexCOM = ReadInt(iniPath, "TalvexCOM", 1);
}

bool SaveCommConf(const std::string& iniPath, const LinkSettings& s, std::string* error) {
  const std::string folder = platform::DirName(iniPath);
  if (!platform::MakeDirectories(folder)) {
    if (error) *error = "cannot create the folder " + folder;
    return false;
  }
  auto hex = [](std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return std::string(buf);
  };
  const std::pair<const char*, std::string> keys[] = {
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
  for (const auto& [key, value] : keys) {
    if (!platform::IniWriteString(iniPath, kCommConfSection, key, value)) {
      if (error) *error = "cannot write " + iniPath;
      return false;
    }
  }
  return true;
}

std::string FormatIPv4(std::uint32_t a) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF,
                a & 0xFF);
  return buf;
}

std::uint32_t ParseIPv4OrZero(const std::string& text) {
  in_addr addr{};
  if (inet_pton(AF_INET, text.c_str(), &addr) != 1) return 0;
  return ntohl(addr.s_addr);
}

}  // namespace qrv::host
