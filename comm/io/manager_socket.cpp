#include "comm/io/manager_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace comm::io {

long PeerUid(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
  return static_cast<long>(credentials.uid);
}

int ConnectManagerSocket(const std::string& path, std::string* error) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    if (error) *error = "manager socket path too long: " + path;
    return -1;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  // A unix-socket connect is taken or refused at once, a stale socket file
  // refused; only a listener whose queue of connections is full (a manager
  // stopped or hung) would hold a blocking one until it takes them again,
  // on the window's thread: without waiting, that counts as no manager.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (error) *error = "no manager at " + path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // The exchanges over it wait as they always did.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    if (error) *error = std::string("fcntl: ") + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // Whoever made the socket first could play the manager and read every
  // frame (login codes included): only our own user's manager is spoken to.
  const long uid = PeerUid(fd);
  if (uid != static_cast<long>(::geteuid())) {
    if (error) *error = "the manager socket " + path + " belongs to uid " + std::to_string(uid) + ", not to this user";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace comm::io
