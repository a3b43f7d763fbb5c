#pragma once
// The simulators' sockets: bound to a loopback address (they serve this
// machine only), non-blocking, listening with the system's largest backlog.
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace simcommon {

// "a.b.c.d" as a number in host order; throws std::runtime_error.
std::uint32_t requireIpv4(const std::string& text);
std::string ipv4Text(std::uint32_t address);  // host order
std::string peerText(const sockaddr_in& sa);   // "a.b.c.d:port"

// A non-blocking socket of type bound to address:port (0: any free port);
// throws std::runtime_error naming the address.
int openBound(int type, std::uint32_t address, std::uint16_t port);
std::uint16_t boundPort(int fd);

// Listens with the largest backlog the system allows, so that a burst of
// connects (a scan opens dozens at once) is queued and not made to wait for
// a SYN retransmit; throws std::runtime_error.
void listenWide(int fd);

} // namespace simcommon
