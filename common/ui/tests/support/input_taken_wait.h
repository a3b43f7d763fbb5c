// Waits, as the explorer's walk does at its ticks, until the program has
// taken the keys and clicks sent through the display (5 s at most).
#pragma once

#include <chrono>

#include "automation/ui/explore_input_taken.h"
#include "wx_test_app.h"

namespace qrv::test {

inline void WaitForInputTaken() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (explore::InputWaitingFor() && std::chrono::steady_clock::now() < until) Pump(20);
  Pump(100);
}

}  // namespace qrv::test
