// A server out of descriptors must wait, not spin: it serves for a second in
// a forked child whose descriptor limit leaves room for two more, while the
// test connects more clients than that.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace simtest {

struct StarvedServer {
  // In the child, before the limit: starts the server and returns what the
  // parent needs to reach it (a port, or 0 when it knows already).
  std::function<std::uint16_t()> start;
  // In the child, after the limit: serves until the time is up.
  std::function<void(std::chrono::milliseconds)> serveFor;
  // In the parent, while the child serves: the clients it connects.
  std::function<std::vector<int>(std::uint16_t address)> connect;
};

// Runs the server so and expects a clean exit and well under a core's worth
// of CPU time for its second of serving.
void ExpectStarvedServerIdles(const StarvedServer& server);

}  // namespace simtest
