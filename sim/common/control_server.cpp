/*
 * Multiplexes command lines from standard input and unix socket clients in one thread. serveOnce
 * polls all sources, feeds what it reads to serveLines, which calls the handler for each complete
 * line, then removes ended sources and lets new clients in. The handler runs inside serveOnce, so
 * a slow one delays every source. The owner calls serveOnce repeatedly until it returns false.
 */
#include "sim/common/control_server.h"

#include "sim/common/text_config.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace simcommon {
namespace {

constexpr std::size_t kMaxClients = 16;
constexpr std::size_t kMaxLine = 65536;

} // namespace

ControlServer::ControlServer(Handler handler) : m_handler(std::move(handler)) {
    m_sources.push_back({STDIN_FILENO, true, {}});
}

ControlServer::~ControlServer() {
    for (auto& s : m_sources)
        if (!s.isStdin) close(s.fd);
    if (m_listenFd >= 0) {
        close(m_listenFd);
        unlink(m_path.c_str());
    }
}

void ControlServer::listen(const std::string& path) {
    sockaddr_un sa{};
    if (path.size() >= sizeof sa.sun_path) throw std::runtime_error("control socket path too long");
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sa.sun_family = AF_UNIX;
    std::memcpy(sa.sun_path, path.c_str(), path.size() + 1);
    // bind fails when the path exists, so a socket file left by an earlier run has to go first.
    unlink(path.c_str());
    // The mask is process-wide, so it is restored right after bind has created the file, whether
    // or not that worked.
    const mode_t old = umask(0077);  // only the user who started the simulator steers it
    const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && ::listen(fd, 4) == 0;
    umask(old);
    if (!ok) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot listen on " + path);
    }
    m_listenFd = fd;
    m_path = path;
}

void ControlServer::accept() {
    for (;;) {
        const int c = m_gate.accept(m_listenFd);
        if (c < 0) return;
        // Standard input counts as a source while it is open. A surplus client is accepted and
        // closed, because left queued it would keep waking poll.
        if (m_sources.size() > kMaxClients) {
            close(c);
            continue;
        }
        m_sources.push_back({c, false, {}});
    }
}

// A read may end mid-line, so the tail waits in pending for the next one. Lines after "quit" are
// not run.
bool ControlServer::serveLines(Source& src, const char* data, std::size_t n) {
    src.pending.append(data, n);
    std::size_t nl;
    while ((nl = src.pending.find('\n')) != std::string::npos) {
        const std::string line = trim(src.pending.substr(0, nl));
        src.pending.erase(0, nl + 1);
        if (line.empty()) continue;
        if (line == "quit") return false;
        const std::string reply = m_handler(line) + "\n";
        if (src.isStdin) {
            (void)!write(STDOUT_FILENO, reply.data(), reply.size());
        } else {
            (void)!send(src.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }
    // No newline is left here, so this limits a single unfinished line.
    if (src.pending.size() > kMaxLine) src.pending.clear();
    return true;
}

bool ControlServer::serveOnce(int timeoutMs) {
    std::vector<pollfd> fds;
    for (const auto& s : m_sources) fds.push_back({s.fd, POLLIN, 0});
    // Out of descriptors, the listening socket stays out of the poll for a while.
    const bool accepting = m_listenFd >= 0 && m_gate.isOpen();
    if (accepting) fds.push_back({m_listenFd, POLLIN, 0});
    // With the gate closed, poll must wake in time to listen again.
    const int wait = m_listenFd >= 0 && !accepting ? m_gate.msUntilOpen(timeoutMs) : timeoutMs;
    if (poll(fds.data(), fds.size(), wait) <= 0) return true;
    // Sources as they were when polled; new clients join afterwards.
    const std::size_t polled = m_sources.size();
    std::vector<std::size_t> gone;
    bool quit = false;
    for (std::size_t i = 0; i < polled && !quit; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[4096];
        const ssize_t n = read(m_sources[i].fd, buf, sizeof buf);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            gone.push_back(i);  // stdin at its end (e.g. /dev/null) just stops being read
            continue;
        }
        quit = !serveLines(m_sources[i], buf, static_cast<std::size_t>(n));
    }
    // Erasing from the back keeps the remaining indices valid.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        if (!m_sources[*it].isStdin) close(m_sources[*it].fd);
        m_sources.erase(m_sources.begin() + static_cast<long>(*it));
    }
    // The listening socket was pushed last, hence back().
    if (accepting && (fds.back().revents & POLLIN)) accept();
    return !quit;
}

} // namespace simcommon
