// qrvmanager: stands in for the communication manager on this machine.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/manager/manager_relay.h"

namespace {
// The handler only sets a flag, which is all a signal handler may do without care; the loop in
// main() sees it when RunOnce() returns.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qrvmanager::Options options;
  std::string error;
  if (!qrvmanager::ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "qrvmanager: %s\n%s", error.c_str(), qrvmanager::Usage().c_str());
    return 2;
  }
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // Writing to a closed connection then returns an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  qrvmanager::ManagerRelay relay(options);
  if (!relay.Start(&error)) {
    std::fprintf(stderr, "qrvmanager: %s\n", error.c_str());
    return 1;
  }
  // Printed only after Start() succeeded, and flushed because output to a pipe is buffered.
  std::printf("%d\n", relay.RelayNumber());
  std::fflush(stdout);
  while (!g_stop) relay.RunOnce(200);
  return 0;
}
