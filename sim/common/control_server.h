#pragma once
// The line protocol with which tests and people steer a running simulator:
// one command a line on standard input or on a unix socket (mode 0600), one
// or more reply lines per command. A client that connects and says nothing
// holds up nobody: every source is read only when poll() says it has data.
#include "sim/common/accept_gate.h"

#include <functional>
#include <string>
#include <vector>

namespace simcommon {

class ControlServer {
public:
    // Runs one command line and returns its reply (lines joined with '\n').
    using Handler = std::function<std::string(const std::string& line)>;
    explicit ControlServer(Handler handler);
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Also listens on a unix socket at path; throws std::runtime_error.
    void listen(const std::string& path);
    // Serves what is ready within timeoutMs; false once a source said "quit".
    bool serveOnce(int timeoutMs);

private:
    struct Source {
        int fd = -1;
        bool isStdin = false;
        std::string pending;
    };
    bool serveLines(Source& source, const char* data, std::size_t n);
    void accept();

    Handler m_handler;
    std::string m_path;
    int m_listenFd = -1;
    AcceptGate m_gate;
    std::vector<Source> m_sources;
};

} // namespace simcommon
