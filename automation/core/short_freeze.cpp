/*
 * Looks up the call number that starts a /proc syscall line in a fixed table of waiting calls, and
 * gives none for whatever it cannot match.
 */
#include "automation/core/short_freeze.h"

#include <cstdlib>
#include <map>

namespace qrv::explore {

std::optional<std::string> PeerOrFileWait(const std::string& syscallLine) {
  // x86-64's numbers of the calls that wait for a peer, a file or a time.
  static const std::map<long, const char*> kWaits = {
      {0, "read"},      {7, "poll"},       {17, "pread64"},  {23, "select"},       {35, "nanosleep"},
      {42, "connect"},  {43, "accept"},    {45, "recvfrom"}, {47, "recvmsg"},      {61, "wait4"},
      {232, "epoll_wait"}, {230, "clock_nanosleep"}, {270, "pselect6"}, {271, "ppoll"}, {281, "epoll_pwait"},
      {288, "accept4"}, {299, "recvmmsg"}, {441, "epoll_pwait2"}};
  if (syscallLine.empty() || syscallLine.rfind("running", 0) == 0) return std::nullopt;
  char* end = nullptr;
  const long number = std::strtol(syscallLine.c_str(), &end, 10);
  // Without digits strtol returns 0, which the table would take for "read"; an unmoved end pointer
  // tells the two apart.
  if (end == syscallLine.c_str()) return std::nullopt;
  const auto wait = kWaits.find(number);
  // A blocked thread outside a system call reads -1 and ends here too.
  if (wait == kWaits.end()) return std::nullopt;
  return std::string(wait->second);
}

}  // namespace qrv::explore
