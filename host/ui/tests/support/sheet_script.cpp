/*
 * Builds dialog steps for test scripts and picks facts out of the simulator's frame log, which
 * comes in as one string. The log functions keep no state between calls: they go through the text
 * line by line and find their parts by fixed marks, "] " before the hex bytes and " | " before the
 * note. A line without the marks a function needs is left out of its result.
 */
#include "support/sheet_script.h"

#include <sstream>

namespace qrv::host::testing {

std::string SheetStep(const std::string& step) {
  return "dialog " + std::to_string(kSheetDialogId) + " " + step;
}

std::string BoxStep(const std::string& step) {
  return "dialog " + std::to_string(kMessageBoxId) + " " + step;
}

std::vector<std::string> FrameLogLines(const std::string& log, const std::string& what) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < log.size()) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The spaces on both sides keep "udp in" from matching inside a longer word; a match at the
    // very start or end of a line does not count either.
    if (line.find(" " + what + " ") != std::string::npos) out.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

std::vector<std::string> FrameLogWrites(const std::string& log) {
  std::vector<std::string> writes;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto note = line.find(" | write");
    if (note != std::string::npos) writes.push_back(line.substr(note + 3));
  }
  return writes;
}

std::vector<std::string> FrameLogWrittenPayloads(const std::string& log, int block) {
  std::vector<std::string> payloads;
  std::istringstream in(log);
  std::string request;  // the last request line: its answer carries the note
  const std::string note = " | write block " + std::to_string(block) + " ";
  for (std::string line; std::getline(in, line);) {
    if (line.find(" in ") != std::string::npos) request = line;
    if (line.find(note) == std::string::npos || request.empty()) continue;
    const auto hex = request.find("] ");
    const auto end = request.find(" | ");
    // 36 bytes at three characters each are 108 characters; a request with nothing after them has
    // no payload and is passed over.
    constexpr std::size_t kHeaderText = 3 * 36;  // the request header's bytes as "XX "
    if (hex == std::string::npos || hex + 2 + kHeaderText >= request.size()) continue;
    payloads.push_back(request.substr(hex + 2 + kHeaderText,
                                      end == std::string::npos ? std::string::npos : end - hex - 2 - kHeaderText));
  }
  return payloads;
}

FrameLog ParseFrameLog(const std::string& text) {
  FrameLog log;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto note = line.find(" | ");
    const auto hex = line.find("] ");
    if (note == std::string::npos || hex == std::string::npos) continue;
    const std::string what = line.substr(note + 3);
    if (what.rfind("write", 0) == 0) ++log.writes;
    const std::string prefix = "read block ";
    if (what.rfind(prefix, 0) != 0 || note - hex < 2 + 3 * 16) continue;
    // Ten bytes of three characters put byte 10 at offset 30; six bytes without the last space are
    // 17 characters.
    log.reads[line.substr(hex + 2 + 3 * 10, 17)].push_back(what.substr(prefix.size()));
  }
  return log;
}

}  // namespace qrv::host::testing
