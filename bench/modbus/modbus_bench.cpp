// modbus_bench [reads]: reads 10 holding registers again and again from a
// libmodbus server on 127.0.0.1, first with CRavlink, then with libmodbus's
// own client, and prints both rates and their ratio. Exits 1 when ours is
// more than two times slower.
#include <arpa/inet.h>
#include <modbus.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "comm/ravlink.h"

namespace {

// Set by main once both clients are done; the server thread sees it at its next pass, after a poll
// of at most 50 ms.
std::atomic<bool> g_stop{false};

// Serves one client at a time until stopped.
void Serve(int listenFd) {
  // This context opens no connection of its own: it lends its TCP framing to whichever accepted
  // socket modbus_set_socket gives it.
  modbus_t* ctx = modbus_new_tcp("127.0.0.1", 0);
  modbus_mapping_t* map = modbus_mapping_new(0, 0, 100, 0);
  for (int i = 0; i < 100; ++i) map->tab_registers[i] = static_cast<uint16_t>(i);
  uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
  int peer = -1;
  while (!g_stop) {
    if (peer < 0) {
      pollfd p{listenFd, POLLIN, 0};
      // The time-out brings the loop back to g_stop; a blocking accept here could keep main
      // waiting in join forever.
      if (poll(&p, 1, 50) <= 0) continue;
      peer = accept(listenFd, nullptr, nullptr);
      modbus_set_socket(ctx, peer);
      continue;
    }
    pollfd p{peer, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    int rc = modbus_receive(ctx, query);
    if (rc > 0) {
      modbus_reply(ctx, query, rc, map);
    } else if (rc < 0) {
      // A client's hang-up also arrives as a negative result, so dropping the peer here is what
      // lets the next client be accepted.
      close(peer);
      peer = -1;
    }
  }
  if (peer >= 0) close(peer);
  modbus_mapping_free(map);
  modbus_free(ctx);
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int reads = argc > 1 ? std::atoi(argv[1]) : 20000;
  // atoi gives 0 for text that is no number, so that falls back to the default too.
  if (reads < 1) reads = 20000;
  int listenFd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(listenFd, 4);
  socklen_t len = sizeof a;
  // The bind asked for port 0, so the port the kernel chose has to be read back.
  getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  std::thread server(Serve, listenFd);

  CRavlink link;
  int conn = link.GetSocketConnNum();
  if (link.OpenSocket(conn, CRavlink::kSocketTcp, 0x7F000001, port, 0) != conn) {
    std::fprintf(stderr, "cannot connect to the server\n");
    return 2;
  }
  // Start address 0 and count 10, each high byte first.
  const unsigned char request[] = {0x00, 0x00, 0x00, 0x0A};
  unsigned char buffer[256];
  int length = 0, function = 0, failures = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reads; ++i) {
    link.Request(1, conn, 1, 3, request, 4);
    // Ten registers of two bytes each make the 20 expected.
    if (link.Response(1, conn, &length, &function, buffer) != 20) ++failures;
  }
  double ours = reads / Seconds(start);
  // Must come before the libmodbus run: the server holds one client at a time, and a second would
  // connect through the backlog but get no replies.
  link.CloseSocket(conn);

  modbus_t* client = modbus_new_tcp("127.0.0.1", port);
  modbus_set_slave(client, 1);
  if (modbus_connect(client) != 0) {
    std::fprintf(stderr, "libmodbus client cannot connect\n");
    return 2;
  }
  uint16_t registers[10];
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < reads; ++i) {
    if (modbus_read_registers(client, 0, 10, registers) != 10) ++failures;
  }
  double theirs = reads / Seconds(start);
  modbus_close(client);
  modbus_free(client);
  // The flag goes up before join, which would otherwise not return; the listening socket stays
  // open until the thread polling it has ended.
  g_stop = true;
  server.join();
  close(listenFd);

  // With ours at 10000 reads/s and theirs at 25000 the ratio is 2.5, which exits 1; a failed read
  // on either side does so too.
  double ratio = theirs / ours;
  std::printf("reads: %d each, failures: %d\n", reads, failures);
  std::printf("CRavlink:  %.0f reads/s\nlibmodbus: %.0f reads/s\nratio libmodbus/ours: %.2f\n", ours, theirs,
              ratio);
  return failures == 0 && ratio <= 2.0 ? 0 : 1;
}
