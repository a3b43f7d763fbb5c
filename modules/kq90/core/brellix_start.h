// What a double click on a KQ-90 node starts: Brellix with the link the host
// configured, so that it opens the same link and uploads the module's
// project. The parameter text is the start line's one argument; on this
// system its fields travel as one element of the argument vector.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/kq90/core/search_links.h"

namespace kq90 {

// "\"<language> 0 <link type> <link> <station> 0 0\"": for a serial link the
// link text is "port,baud,format,mode", for Ethernet the node's address
// (first octet in the top byte of nodeIp). Empty for any other link type.
// The host's settings are asked in the order the start line lists them.
std::string BrellixParameterText(int languageId, HostLink& host, std::uint32_t nodeIp);

struct BrellixLaunch {
  std::vector<std::string> argv;  // program path, then the text without its quotes
  std::string workingFolder;      // the host's registered folder; empty when none
};

// Brellix beside the running host program; an empty parameter text starts
// it with no argument.
BrellixLaunch PlanBrellixLaunch(const std::string& hostProgramFolder, const std::string& parameterText,
                                const std::string& registeredHostFolder);

}  // namespace kq90
