/*
 * Reads the devices' memory over a Unix stream socket, one command line and one answer at a time.
 * ReadDeviceBlocks asks for the device list first, then for each block id of each device over the
 * same connection, and turns the answers into bytes. A single deadline, set before connecting,
 * covers all of these exchanges, and one missing answer discards the blocks read so far.
 * AskDevices opens a connection of its own for a single command.
 */
#include "automation/core/device_record.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <sstream>

namespace qrv::explore {
namespace {

// Module types number their blocks below this.
constexpr int kBlockIds = 64;

class Control {
 public:
  // The deadline is a point in time, not a duration, so each Ask has only what the earlier ones
  // left of it.
  Control(const std::string& path, std::chrono::steady_clock::time_point deadline) : m_deadline(deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its closing zero; a longer one leaves m_fd at -1, which Connected
    // reports.
    if (path.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd >= 0 && connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(m_fd);
      m_fd = -1;
    }
  }
  ~Control() {
    if (m_fd >= 0) close(m_fd);
  }
  // The object owns the descriptor: a copy would close it a second time.
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  bool Connected() const { return m_fd >= 0; }

  // The whole answer to one command line, up to its "ok" or "error" line.
  std::optional<std::string> Ask(const std::string& command) {
    const std::string line = command + "\n";
    // MSG_NOSIGNAL turns a closed peer into a failed send, where the default SIGPIPE would end the
    // process. A short send is a failure as well.
    if (send(m_fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return std::nullopt;
    std::string reply;
    for (;;) {
      // The search starts before the reply's last character, so the closing line break is not
      // taken for the one before the last line: in "0A FF\nok\n" it starts at index 7, finds the
      // break at 5, and last is "ok\n".
      const std::size_t lastLine = reply.size() > 1 ? reply.rfind('\n', reply.size() - 2) : std::string::npos;
      const std::string last = reply.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
      if (!reply.empty() && reply.back() == '\n' && (last == "ok\n" || last.rfind("error", 0) == 0)) return reply;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now()).count();
      pollfd wait{m_fd, POLLIN, 0};
      // The test of left comes first because a negative timeout would make poll wait without end.
      if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) return std::nullopt;
      char buffer[4096];
      const ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
      // 0 means the peer closed the connection: a reply cut off before its last line is dropped,
      // not returned in part.
      if (got <= 0) return std::nullopt;
      reply.append(buffer, static_cast<std::size_t>(got));
    }
  }

 private:
  int m_fd = -1;
  std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace

Bytes BlockBytes(const std::string& reply) {
  if (reply.rfind("error", 0) == 0) return {};
  // Only the first line holds bytes: "0A FF\nok\n" gives 10 and 255.
  std::istringstream words(reply.substr(0, reply.find('\n')));
  Bytes bytes;
  for (std::string word; words >> word;) {
    if (word.size() != 2) return {};
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit. A bare "ok" has the length of a
    // byte, but is turned away here and gives no bytes.
    if (*end) return {};
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

int DeviceCount(const std::string& reply) {
  int count = 0;
  std::istringstream lines(reply);
  // Error lines and empty ones are not devices, so an answer that is only an error counts 0.
  for (std::string line; std::getline(lines, line) && line != "ok";)
    if (line.rfind("error", 0) != 0 && !line.empty()) ++count;
  return count;
}

std::string AskDevices(const std::string& controlSocket, const std::string& command, int timeoutMs,
                       std::string& error) {
  Control control(controlSocket, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
  if (!control.Connected()) {
    error = "no control socket at " + controlSocket + ": " + std::strerror(errno);
    return "";
  }
  const std::optional<std::string> reply = control.Ask(command);
  if (!reply) error = "no answer to \"" + command + "\" within " + std::to_string(timeoutMs) + " ms";
  // An answer ending in an "error" line is still an answer and is returned as it came; error is
  // written only on a failure, so a caller has to clear it beforehand.
  return reply.value_or("");
}

std::vector<Bytes> ReadDeviceBlocks(const std::string& controlSocket, int timeoutMs, std::string& error) {
  Control control(controlSocket, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
  if (!control.Connected()) {
    error = "no control socket at " + controlSocket + ": " + std::strerror(errno);
    return {};
  }
  const std::optional<std::string> devices = control.Ask("devices");
  if (!devices) {
    error = "no answer to \"devices\" within " + std::to_string(timeoutMs) + " ms";
    return {};
  }
  std::vector<Bytes> blocks;
  for (int device = 0, count = DeviceCount(*devices); device < count; ++device) {
    for (int id = 0; id < kBlockIds; ++id) {
      const std::optional<std::string> reply =
          control.Ask("block " + std::to_string(device) + " " + std::to_string(id));
      if (!reply) {
        error = "no answer to a block read within " + std::to_string(timeoutMs) + " ms";
        return {};
      }
      // An id answered with an error adds nothing, so a block's place in the result does not tell
      // its id or its device.
      if (Bytes bytes = BlockBytes(*reply); !bytes.empty()) blocks.push_back(std::move(bytes));
    }
  }
  return blocks;
}

}  // namespace qrv::explore
