// Script steps for a module's property sheet inside the real program, and
// the simulator's frame log read back per device.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qrv::host::testing {

inline constexpr int kSheetDialogId = 12321;
inline constexpr int kMessageBoxId = 12322;
inline const std::string kSheetTabs = "12320.tabs";
inline const std::string kSheetSelection = "12320.selection";

// "dialog <sheet id> <step>".
std::string SheetStep(const std::string& step);
// "dialog <message box id> <step>": "click ok", "click cancel", "click 5103" (Yes).
std::string BoxStep(const std::string& step);

// The blocks each device was asked to read, keyed by the MAC of its reply
// (header bytes 10 to 15 as hex text), and how many writes there were.
struct FrameLog {
  std::map<std::string, std::vector<std::string>> reads;
  int writes = 0;
};

FrameLog ParseFrameLog(const std::string& text);

// The frame log's lines of one transport and direction ("udp in",
// "modbus-tcp in", "modbus-rtu0 in"), in order.
std::vector<std::string> FrameLogLines(const std::string& log, const std::string& what);

// The payloads (hex, "38 BC 5D 80 ...") of the write requests a device took
// for a block, oldest first: the request as the program sent it, whatever
// the device merged of it.
std::vector<std::string> FrameLogWrittenPayloads(const std::string& log, int block);

// The simulator's notes of the writes it took, oldest first:
// "write block 0 mask 0x80000000 merged 0x80000000".
std::vector<std::string> FrameLogWrites(const std::string& log);

}  // namespace qrv::host::testing
