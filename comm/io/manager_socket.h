// The manager's unix socket: the port query and the relay both go through
// it, and each end checks that the other runs as the same user.
#pragma once

#include <sys/types.h>

#include <string>

namespace comm::io {

// The user id of the process at the other end of a connected unix socket,
// or -1 when the kernel does not say.
long PeerUid(int fd);

// Connects to the manager's socket at path; -1 with *error when nothing
// listens there or the listener runs as another user.
int ConnectManagerSocket(const std::string& path, std::string* error);

}  // namespace comm::io
