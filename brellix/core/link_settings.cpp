// The link settings: Brellix.ini's [CommConf] block read into the
// project's link parameters and written back, and the link they open.
#include "brellix/core/link_settings.h"

#include "brellix/core/link_ports.h"
#include "common/core/ini/ini.h"
#include "common/core/text/write_failure.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr const char* kCommSection = "CommConf";
constexpr std::uint32_t kLocalHost = 0x7F000001;

struct CommKey {
  const char* key;
  int index;
  std::int32_t def;
  bool written;
};

constexpr CommKey kCommKeys[] = {
    {"CommType", kCommType, 0, true},     {"SlaveID", kSlaveID, 0, true},      {"IPAddr", kIPAddr, 0, true},
    {"IPPort", kIPPort, 502, true},       {"AutoRetry", kAutoRetry, 3, true},  {"Timeout", kTimeout, 10, true},
    {"ComPortNum", kComPortNum, 1, true}, {"BaudRate", kBaudRate, 9600, true}, {"Format", kFormat, 8, true},
    {"TransMode", kTransMode, 0, true},   {"PLCSeries", kPLCSeries, 0, false}, {"CommSpeed", kCommSpeed, 0, true},
    {"TCPDelay", kTCPDelay, 20, false},
};

}  // namespace

void LinkSettings::DecodeSerialFormat(int& dataBits, int& parity, int& stopBits) const {
  static constexpr int kTable[12][3] = {{7, 2, 1}, {7, 2, 2}, {7, 1, 1}, {7, 1, 2}, {7, 0, 1}, {7, 0, 2},
                                        {8, 2, 1}, {8, 2, 2}, {8, 1, 1}, {8, 1, 2}, {8, 0, 1}, {8, 0, 2}};
  const int code = m_comm[kFormat];
  const int* row = (code >= 0 && code < 12) ? kTable[code] : kTable[0];
  dataBits = row[0];
  parity = row[1];
  stopBits = row[2];
}

void LinkSettings::StartNew() {
  m_comm.fill(0);
  m_comm[kCommType] = 1;
  m_comm[kIPPort] = 502;
  m_comm[kAutoRetry] = 3;
  m_comm[kTimeout] = 100;
  m_comm[kComPortNum] = 1;
  m_comm[kBaudRate] = 9600;
  m_comm[kTCPDelay] = 20;
  LoadCommSettings();
}

void LinkSettings::LoadCommSettings() {
  const std::string folder = m_shell.ConfigFolder();
  if (folder.empty() || !platform::MakeDirectories(folder)) return;
  const CIni ini(platform::JoinPath(folder, "Brellix.ini"));
  for (const CommKey& k : kCommKeys) {
    const std::string text = ini.GetString(kCommSection, k.key, "");
    // Read as unsigned so that an address written as a negative number keeps its 32 bits.
    m_comm[static_cast<std::size_t>(k.index)] =
        text.empty() ? k.def : static_cast<std::int32_t>(ini.GetUInt(kCommSection, k.key, 0));
  }
}

bool LinkSettings::SaveCommSettings() {
  const std::string folder = m_shell.ConfigFolder();
  if (folder.empty()) return true;
  // One rewrite of the file for all keys: a reader (another Brellix, the
  // controller tool) never sees half of the settings, and a failed write
  // leaves the previous file whole.
  std::vector<std::pair<std::string, std::string>> values;
  for (const CommKey& k : kCommKeys) {
    if (k.written) values.emplace_back(k.key, std::to_string(m_comm[static_cast<std::size_t>(k.index)]));
  }
  const std::string path = platform::JoinPath(folder, "Brellix.ini");
  qrv::WriteFailures writes;
  if (writes.Run(path, [&] {
        return platform::MakeDirectories(folder) && platform::IniWriteStrings(path, kCommSection, values);
      })) {
    return true;
  }
  m_notifier.WriteFailed(writes.Path(), writes.Reason());
  return false;
}

int LinkSettings::OpenLink() {
  const CommParam& c = m_comm;
  LinkPorts& ports = m_ports;
  switch (m_comm[kPLCSeries]) {
    case kKesto:
      if (c[kCommType] == 0) {
        if (ports.OpenSerial(c[kComPortNum], c[kBaudRate], c[kFormat], c[kTransMode] + 1) >= 0) return c[kComPortNum];
        m_notifier.Message(1, platform::FormatC("COM%d", c[kComPortNum]));
        return -1;
      }
      if (c[kCommType] == 1) {
        const auto ip = static_cast<std::uint32_t>(c[kIPAddr]);
        const int conn = ports.OpenTcp(ip, c[kIPPort]);
        if (conn >= 0) return conn;
        m_notifier.Message(30,
                           platform::FormatC("%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF));
        return -1;
      }
      return -1;
    case kOrunel:
    case kIlkara: {
      const int port = m_shell.QueryTalvexPort();
      // A manager that reports a port but takes no connection counts as none.
      const int conn = port > 0 ? ports.OpenTcp(kLocalHost, port) : -1;
      if (conn >= 0) return conn;
      m_notifier.Message(16);
      return -1;
    }
    default:
      return -1;
  }
}

void LinkSettings::CloseLink(int handle) {
  if (handle < 0) return;  // no link was opened
  const int family = m_comm[kPLCSeries];
  if (family == kKesto && m_comm[kCommType] == 0) {
    m_ports.CloseSerial(handle);
  } else if ((family == kKesto && m_comm[kCommType] == 1) || family == kOrunel || family == kIlkara) {
    m_ports.CloseSocket(handle);
  }
}

}  // namespace blx
