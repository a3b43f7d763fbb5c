// The stand-in communication manager: one unix socket, private to the user
// who runs it, answers the port query and carries the relay connections.
// Frames go to a target (UDP address or serial port) and "delivered" and
// every frame that returns go back to the client that sent the request.
//
// Nothing here blocks on one client: every socket is non-blocking, each
// client's output waits in a bounded queue (a client that falls behind is
// dropped), the number of clients is capped, running out of descriptors
// pauses accepting instead of spinning, and a serial port that goes away is
// closed, its clients told, and reopened when it comes back.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "comm/io/serial_port.h"
#include "sim/manager/manager_options.h"
#include "sim/common/accept_gate.h"
#include "sim/common/rate_limited_log.h"
#include "sim/manager/relay_input.h"

namespace qrvmanager {

struct Limits {
  std::size_t maxClients = 64;
  std::size_t maxQueuedBytes = 256 * 1024;  // output waiting for one client
  std::size_t maxMessagesPerTurn = 16;      // so a streaming client cannot starve the others
  int serialReplyMs = 1000;                 // how long a serial request owns the line
  int serialGapMs = 50;                     // silence that ends a serial reply
  int helloMs = 2000;                       // for a connection to say what it is
  int reopenMs = 1000;                      // between tries to reopen a vanished port
  int acceptPauseMs = 100;                  // after running out of descriptors
  int lingerMs = 1000;                      // a half-closed client still gets replies to its last frame this long
};

class ManagerRelay {
 public:
  // logClock times the log's counts of repeated lines (tests pass their own).
  explicit ManagerRelay(Options options, Limits limits = {}, simcommon::RateLimitedLog::Clock logClock = {});
  ~ManagerRelay();
  ManagerRelay(const ManagerRelay&) = delete;
  ManagerRelay& operator=(const ManagerRelay&) = delete;

  bool Start(std::string* error);
  // Serves whatever is ready within timeoutMs.
  void RunOnce(int timeoutMs);
  // The number the port query answers; clients open "127.0.0.1" with it.
  int RelayNumber() const { return m_relayNumber; }
  std::size_t ClientCount() const { return m_clients.size(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct UdpTarget {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
  };
  struct Client {
    int fd = -1;
    ConnectionRole role = ConnectionRole::Unknown;
    Clock::time_point since;
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
    std::size_t outSent = 0;  // bytes of out already written
    bool closeWhenSent = false;
    bool inputEnded = false;  // the client shut its sending side: answer, then close
    Clock::time_point lastRelayed;
    bool dropped = false;
    std::map<std::uint32_t, int> udp;  // UDP socket by the local address it is bound to
    std::deque<UdpTarget> targets;     // where this client sent, newest last
    std::uint16_t lastDriver = 0;
  };
  struct SerialRequest {
    int client = 0;
    comm::io::ManagerMessage message;
  };
  struct SerialRoute {
    std::uint16_t driver = 0;
    std::string device;
    comm::io::LineSettings settings;
    std::unique_ptr<comm::io::SerialPort> port;
    std::deque<SerialRequest> waiting;
    int answering = 0;  // the client whose frame is on the line, 0 none
    Clock::time_point replyDeadline;
    std::vector<std::uint8_t> reply;
    Clock::time_point lastByte;
    Clock::time_point nextReopen;
  };

  void Accept();
  void ReadClient(int id, Client& client);
  void ServeInput(int id, Client& client);
  void FlushClient(Client& client);
  void Enqueue(Client& client, const comm::io::ManagerMessage& message);
  void Drop(Client& client, const std::string& why);
  void Relay(int id, Client& client, const comm::io::ManagerMessage& m);
  void RelayUdp(Client& client, const comm::io::ManagerMessage& m);
  int UdpSocketFor(Client& client, std::uint32_t target);
  void ReadUdp(Client& client, int fd);
  void SendStatus(Client& client, const comm::io::ManagerMessage& about, std::uint16_t status);
  void SendData(Client& client, std::uint16_t driver, std::uint32_t address, int port,
                const std::uint8_t* data, std::size_t length);
  bool TargetAllowed(std::uint32_t address) const;
  // A half-closed client has been answered all it asked.
  bool Answered(int id, const Client& client) const;
  bool HasWholeMessage(const Client& client) const;
  void CloseClient(Client& client);

  void StartNextSerial(SerialRoute& route);
  void ReadSerial(SerialRoute& route);
  void SerialVanished(SerialRoute& route, const std::string& why);
  void ServeSerialClock(SerialRoute& route);
  void TryReopen(SerialRoute& route);
  int NextWakeMs(int timeoutMs) const;

  Options m_options;
  Limits m_limits;
  int m_listenFd = -1;
  int m_relayNumber = 0;
  simcommon::AcceptGate m_gate;
  // What clients cause again and again (refusals, drops, a paused accept).
  simcommon::RateLimitedLog m_repeats;
  int m_nextClient = 1;
  std::map<int, Client> m_clients;
  std::map<int, SerialRoute> m_serial;  // by driver id
};

}  // namespace qrvmanager
