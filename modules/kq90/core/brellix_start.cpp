/*
 * Turns the host's link settings into one quoted text, then turns that text into a program path,
 * an argument and a working folder. The two steps meet only in the text, where empty means a link
 * type that cannot be handed on.
 */
#include "modules/kq90/core/brellix_start.h"

#include "platform/text_util.h"

namespace kq90 {

std::string BrellixParameterText(int languageId, HostLink& host, std::uint32_t nodeIp) {
  const int linkType = host.GetCommType();
  std::string link;
  int station = 0;
  if (linkType == 1) {
    station = host.GetStationAddr();
    // The top byte is printed first: 0x0A000005 becomes 10.0.0.5.
    link = platform::FormatC("%d.%d.%d.%d", static_cast<int>(nodeIp >> 24), static_cast<int>((nodeIp >> 16) & 0xFF),
                             static_cast<int>((nodeIp >> 8) & 0xFF), static_cast<int>(nodeIp & 0xFF));
  } else if (linkType == 0) {
    const int mode = host.GetModbusMode();
    const int port = host.GetCOMPortNum();
    const int baud = host.GetCOMPortBaudrate();
    int dataBits = 8, parity = 0, stopBits = 1;
    host.GetCOMPortParam(&dataBits, &parity, &stopBits);
    const int format = host.GetCOMPortFormat();
    station = host.GetStationAddr();
    link = platform::FormatC("%d,%d,%d,%d", port, baud, format, mode);
  } else {
    return {};
  }
  return platform::FormatC("\"%d %d %d %s %d %d %d\"", languageId, 0, linkType, link.c_str(), station, 0, 0);
}

// Text lacking either quote adds no argument. A lone quote is both first and last character, hence
// the length test.
BrellixLaunch PlanBrellixLaunch(const std::string& hostProgramFolder, const std::string& parameterText,
                                const std::string& registeredHostFolder) {
  BrellixLaunch plan;
  plan.argv.push_back(hostProgramFolder + "/Brellix");
  // The quotes only make the fields one argument.
  if (parameterText.size() >= 2 && parameterText.front() == '"' && parameterText.back() == '"')
    plan.argv.push_back(parameterText.substr(1, parameterText.size() - 2));
  plan.workingFolder = registeredHostFolder;
  return plan;
}

}  // namespace kq90
