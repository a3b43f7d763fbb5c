// Finding the communication manager: the stand-in for the port query window
// messages 0x4C8 / 0x4C9. Exported from libRavlink.so.
#pragma once

#include <string>

#if defined(__GNUC__)
#define RAVLINK_API __attribute__((visibility("default")))
#endif

namespace comm {

// Where the manager listens for the port query: $QRV_MANAGER_SOCKET, else
// $XDG_RUNTIME_DIR/quorvin-talvex.sock, else /tmp/quorvin-<uid>/talvex.sock.
RAVLINK_API std::string ManagerSocketPath();

// The manager's TCP port on 127.0.0.1, or -1 when no manager answered within
// timeoutMs (the query waits at most that long).
RAVLINK_API int QueryManagerPort(int timeoutMs = 100);

}  // namespace comm
