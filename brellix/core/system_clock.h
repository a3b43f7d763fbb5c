// The clock of the running programs (the GUI and blxcli): real sleeps, a
// monotonic millisecond count and the local time of the system.
#pragma once

#include "brellix/core/services.h"

namespace blx {

class SystemClock : public Clock {
 public:
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override;
  std::tm LocalTime() override;
};

}  // namespace blx
