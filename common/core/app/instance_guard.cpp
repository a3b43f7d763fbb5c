/*
 * Acquire takes an exclusive flock on one numbered lock file, and the open descriptor is the claim
 * itself, so a crash frees the slot as well as a normal end. Listen then binds a socket named
 * after the same slot and serves it from a thread, while RaiseAnother in a different copy tries
 * those sockets in turn. Listen does nothing until Acquire has obtained a slot.
 */
#include "common/core/app/instance_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/file_util.h"
#include "platform/private_folder.h"

namespace qrv {
namespace {

// A variable set to an empty string counts as unset. The uid in the /tmp name keeps the users'
// folders apart.
std::string DefaultFolder(const std::string& name) {
  if (const char* dir = std::getenv("QRV_RUNTIME_DIR"); dir && *dir) return dir;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  return "/tmp/" + name + "-" + std::to_string(getuid());
}

bool MakeAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // Strictly less leaves room for the closing zero: with Linux's 108-byte sun_path, 107 characters
  // fit and 108 are refused.
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

InstanceGuard::InstanceGuard(std::string name, int maxInstances, std::string folder)
    : m_name(std::move(name)), m_max(maxInstances),
      m_folder(folder.empty() ? DefaultFolder(m_name) : std::move(folder)) {}

InstanceGuard::~InstanceGuard() {
  // The socket file goes while the lock is still held, so a copy that takes the slot next cannot
  // have its new socket unlinked here.
  StopListening();
  if (m_lockFd >= 0) close(m_lockFd);  // releases the slot's lock
}

std::string InstanceGuard::SlotPath(int slot, const char* suffix) const {
  return platform::JoinPath(m_folder, m_name + "." + std::to_string(slot) + suffix);
}

bool InstanceGuard::Acquire() {
  // A repeated call changes nothing: a slot is held, or the folder problem has already decided for
  // a run without one.
  if (m_slot >= 0 || !m_problem.empty()) return true;
  // Private to the user: another user who made the folder first could hold
  // every slot, or answer the raise requests.
  if (!platform::EnsurePrivateFolder(m_folder, &m_problem)) {
    m_problem += "; running without the limit on copies";
    return true;
  }
  for (int slot = 0; slot < m_max; ++slot) {
    // The lock file stays on disk; only the flock marks a slot as taken. O_CLOEXEC keeps a program
    // started by this one from inheriting the descriptor and holding the slot on.
    int fd = open(SlotPath(slot, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_lockFd = fd;
      m_slot = slot;
      return true;
    }
    close(fd);
  }
  return false;
}

bool InstanceGuard::RaiseAnother() const {
  for (int slot = 0; slot < m_max; ++slot) {
    if (slot == m_slot) continue;
    sockaddr_un address;
    if (!MakeAddress(SlotPath(slot, ".sock"), &address)) continue;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A socket file with no listener behind it makes connect fail, and the search moves to the
    // next slot.
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                write(fd, "raise\n", 6) == 6;
    close(fd);
    if (sent) return true;
  }
  return false;
}

bool InstanceGuard::Listen(std::function<void()> onRaise) {
  if (m_slot < 0 || m_listenFd >= 0) return false;
  sockaddr_un address;
  std::string path = SlotPath(m_slot, ".sock");
  if (!MakeAddress(path, &address)) return false;
  unlink(path.c_str());  // left behind by a copy that crashed; we hold its slot now
  m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) return false;
  if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(m_listenFd, 4) != 0 || pipe2(m_wakePipe, O_CLOEXEC) != 0) {
    close(m_listenFd);
    m_listenFd = -1;
    return false;
  }
  m_listener = std::thread([this, onRaise = std::move(onRaise)] {
    for (;;) {
      // The wait has no timeout; the pipe is how StopListening ends it.
      pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // Zeroed, and read gets one byte less than its size, so strncmp sees a terminated string.
      char request[16] = {};
      pollfd in{client, POLLIN, 0};
      // A peer that connects and says nothing must not block the listener.
      if (poll(&in, 1, 1000) == 1 && read(client, request, sizeof request - 1) > 0 &&
          std::strncmp(request, "raise", 5) == 0) {
        onRaise();
      }
      close(client);
    }
  });
  return true;
}

void InstanceGuard::StopListening() {
  if (m_listenFd < 0) return;
  // The byte wakes the thread's poll. The join must precede the closes, because the thread uses
  // these descriptors until it returns.
  if (write(m_wakePipe[1], "x", 1) < 0) {}
  if (m_listener.joinable()) m_listener.join();
  close(m_listenFd);
  close(m_wakePipe[0]);
  close(m_wakePipe[1]);
  unlink(SlotPath(m_slot, ".sock").c_str());
  m_listenFd = -1;
}

}  // namespace qrv
