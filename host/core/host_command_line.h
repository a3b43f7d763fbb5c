// The host's command line. Another tool starts the host with one argument
// text of at least five blank-separated fields: language id, 0, link type
// (0 serial, 1 Ethernet), COM port number or IPv4 address, product
// identification. Anything shorter is a normal start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrv::host {

struct ToolStart {
  int languageId = 0;
  int linkFieldsFlag = 0;   // the link fields apply only when this is 0
  int linkType = 0;
  std::string linkTarget;   // COM port number or dotted IPv4 address
  std::string productId;
};

// The tool-start fields, or nullopt for a normal start (fewer than five
// fields). args are the program's arguments without the program itself,
// read as CCommandLine reads them with a blank as separator: one argument
// text and separate arguments give the same fields.
std::optional<ToolStart> ParseToolStart(const std::vector<std::string>& args);

// Leading decimal digits as a number (with an optional sign); text that is
// not a number reads as 0.
int LeadingInt(const std::string& text);

// Dotted IPv4 text in host byte order (first octet in the top bits);
// 0xFFFFFFFF when the text is not an address.
std::uint32_t ParseIPv4HostOrder(const std::string& text);

// The module code that a tool's product identification names; an unknown
// identification is taken as the module code itself.
std::string ModuleCodeForProduct(const std::string& productId);

}  // namespace qrv::host
