// Start-up decisions of the host that need no window: the language in
// force and what a start by another tool changes.
#pragma once

#include <cstdint>
#include <optional>

#include "host/core/host_command_line.h"

namespace qrv::host {

inline constexpr const char* kInstanceName = "Quorvin";
inline constexpr int kMaxInstances = 32;

// The profile value LanguageID, 1033 when none is stored.
int ProfileLanguageId();

// A tool's language holds for this process only: the modules read the same
// settings layer, and the user's stored choice is never overwritten.
void HoldLanguageForThisRun(int languageId);

// The link fields a tool start sets; empty fields are left as stored.
struct ToolStartLink {
  std::optional<int> commType;
  std::optional<int> comPortNum;
  std::optional<std::uint32_t> ipAddress;  // host byte order
};

// Field 1 must be 0 for the link fields to count; link type 0 takes the COM
// port number, 1 the IPv4 address; any other link type changes nothing.
ToolStartLink LinkFromToolStart(const ToolStart& start);

}  // namespace qrv::host
