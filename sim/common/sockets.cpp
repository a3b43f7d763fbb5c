#include "sim/common/sockets.h"

#include "sim/common/text_config.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace simcommon {

std::uint32_t requireIpv4(const std::string& text) {
    const auto address = parseIpv4(text);
    if (!address) throw std::runtime_error("not an IPv4 address: " + text);
    return *address;
}

std::string ipv4Text(std::uint32_t address) {
    in_addr a{};
    a.s_addr = htonl(address);
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}

std::string peerText(const sockaddr_in& sa) {
    return ipv4Text(ntohl(sa.sin_addr.s_addr)) + ":" + std::to_string(ntohs(sa.sin_port));
}

int openBound(int type, std::uint32_t address, std::uint16_t port) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket failed: ") + std::strerror(errno));
    int on = 1;
    // Any-port binds stay exclusive: with SO_REUSEADDR the kernel may hand
    // out a port another such socket already holds.
    if (port != 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(address);
    sa.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        const int error = errno;
        close(fd);
        throw std::runtime_error("cannot bind " + peerText(sa) + ": " + std::strerror(error));
    }
    return fd;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

void listenWide(int fd) {
    // The kernel cuts a larger backlog down to its own maximum
    // (net.core.somaxconn), which is at least SOMAXCONN.
    if (listen(fd, INT_MAX) != 0) throw std::runtime_error(std::string("listen failed: ") + std::strerror(errno));
}

} // namespace simcommon
