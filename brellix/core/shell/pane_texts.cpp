/*
 * Turns the link settings and the controller type into short status bar texts. The series decides
 * the source: series 0 has its text built from its own words or model code, series 1 and 2 take a
 * ready text or a catalogue name, and any other series leaves the pane empty.
 */
#include "brellix/core/shell/pane_texts.h"

#include <cstdint>

#include "brellix/core/hardware_state.h"
#include "brellix/core/module_catalogue.h"

namespace blx::shell {

std::string SerialFormatText(int code) {
  static const char* const kFormats[12] = {
      "7, Even, 1", "7, Even, 2", "7, Odd, 1", "7, Odd, 2", "7, None, 1", "7, None, 2",
      "8, Even, 1", "8, Even, 2", "8, Odd, 1", "8, Odd, 2", "8, None, 1", "8, None, 2"};
  // The table's order is the code: data bits change slowest, then parity, then stop bits, so code
  // 6 is "8, Even, 1".
  return code >= 0 && code < 12 ? kFormats[code] : "X, X, X";
}

std::string LinkPaneText(const CommParam& comm, const std::string& linkText) {
  switch (comm[kPLCSeries]) {
    // Only series 0 goes on to the link words below.
    case 0: break;
    case 1:
    case 2: return linkText;
    default: return {};
  }
  if (comm[kCommType] == 0) {
    std::string mode = comm[kTransMode] == 0 ? "ASCII" : comm[kTransMode] == 1 ? "RTU" : "";
    return "[RS232] COM" + std::to_string(comm[kComPortNum]) + " (" +
           std::to_string(comm[kBaudRate]) + ", " + SerialFormatText(comm[kFormat]) + ") / " + mode;
  }
  if (comm[kCommType] == 1) {
    // Unsigned, so that a top byte of 128 or more is not shifted down as a negative number. The
    // highest byte is shown first: 0x01020304 gives the parts 1, 2, 3 and 4.
    auto ip = static_cast<std::uint32_t>(comm[kIPAddr]);
    std::string address = std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
                          std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
    return "[Ethernet] IP:" + address + " , Port:" + std::to_string(comm[kIPPort]);
  }
  return {};
}

std::string ControllerPaneText(int series, int kestoModelCode, const ModuleCatalogue& catalogue) {
  if (series == 0) return GetKestoModelName(kestoModelCode);
  if (series == 1 || series == 2) return catalogue.ControllerFamilies().GetAt(series);
  return {};
}

}  // namespace blx::shell
