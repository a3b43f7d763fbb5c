#pragma once
// The simulators' Modbus TCP side: listening endpoints, connections, and the
// requests cut from each connection's stream and handed to the simulator.
//
// One client cannot hold up the others: a connection's unread input is
// bounded (beyond it the client waits in TCP), a few requests of each are
// served per turn, the replies that a client does not take wait in a
// bounded queue and a client that lets it overflow is dropped, and running
// out of descriptors pauses accepting instead of spinning. Everything runs on
// the simulator's own thread, under its lock.
#include "sim/common/accept_gate.h"
#include "sim/common/be_bytes.h"
#include "sim/common/frame_log.h"
#include "sim/common/rate_limited_log.h"

#include <poll.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace simcommon {

struct TcpLimits {
    std::size_t maxInput = 64 * 1024;     // unread request bytes kept per client
    std::size_t maxQueued = 256 * 1024;   // replies waiting for one client
    // The kernel's part of the same queue, fixed so that it cannot grow to
    // megabytes behind a client that does not read (a device's stack is small).
    int sendBuffer = 64 * 1024;
    std::size_t maxRequestsPerTurn = 16;  // so one client's stream cannot starve the others
    std::chrono::milliseconds acceptPause{100};  // after running out of descriptors
};

// One whole request as it came off a connection.
struct TcpRequest {
    std::uint64_t client = 0;     // names the connection for send(); never reused
    const std::string* peer = nullptr;   // "a.b.c.d:port"
    std::size_t endpoint = 0;     // index of the endpoint it came in on
    const std::string* local = nullptr;  // that endpoint's address
    const std::uint8_t* adu = nullptr;   // MBAP header, unit, PDU
    std::size_t length = 0;
};

class ModbusTcpServer {
public:
    // Called for every whole request; it may send() the reply at once or later.
    using Handler = std::function<void(const TcpRequest&)>;
    // logClock times the log's counts of repeated lines (tests pass their own).
    ModbusTcpServer(FrameLog& log, Handler handler, TcpLimits limits = {}, RateLimitedLog::Clock logClock = {});
    ~ModbusTcpServer();
    ModbusTcpServer(const ModbusTcpServer&) = delete;
    ModbusTcpServer& operator=(const ModbusTcpServer&) = delete;

    // Listens on address (host order) and port (0: any free one); returns
    // the endpoint's index. Throws std::runtime_error.
    std::size_t listen(std::uint32_t address, std::uint16_t port);
    std::uint16_t port(std::size_t endpoint) const;
    bool listening() const { return !m_endpoints.empty(); }

    // Queues a reply and logs it (as logged, when the log must not show all
    // of it); false when the client has gone.
    bool send(std::uint64_t client, const Bytes& wire);
    bool send(std::uint64_t client, const Bytes& wire, const Bytes& logged);

    // The loop: append the descriptors to poll, then hand back what poll
    // reported for them (the same count, from the same place).
    void addPollFds(std::vector<pollfd>& fds) const;
    void serve(const pollfd* fds, std::size_t count);
    // How long the loop may sleep (0 when requests wait from the last turn).
    int msUntilWork(int cap) const;

    void closeAll();
    std::size_t clientCount() const { return m_clients.size(); }

private:
    struct Endpoint {
        int fd = -1;
        std::string local;
    };
    struct Client {
        int fd = -1;
        std::size_t endpoint = 0;
        std::string peer;
        Bytes in;
        std::size_t inUsed = 0;  // bytes of in already served
        Bytes out;
        std::size_t outSent = 0;
        bool inputEnded = false;  // the client sent all it will
        bool dropped = false;
    };
    void accept(std::size_t endpoint);
    void read(Client& c);
    void flush(Client& c);
    void serveRequests(std::uint64_t id, Client& c);
    bool hasWholeRequest(const Client& c) const;
    void drop(Client& c, const std::string& why);

    FrameLog& m_log;
    Handler m_handler;
    TcpLimits m_limits;
    AcceptGate m_gate;
    // Closed connections: a client looping on them cannot fill the log.
    RateLimitedLog m_repeats;
    std::vector<Endpoint> m_endpoints;
    std::map<std::uint64_t, Client> m_clients;
    std::uint64_t m_nextClient = 1;
};

} // namespace simcommon
