// How long the explorer lets the program's event queue go unserved before
// it calls the program hung, for both programs alike. Under the memory
// checker the loop turns many times slower: File > New (twelve module
// windows closed and made again) and the toolkit's file chooser took 43 s
// and 48 s on a busy machine, over 60 s on a busier one.
#pragma once

#include <string>

namespace qrv::explore {

inline constexpr int kHangSeconds = 10;
inline constexpr int kHangSecondsUnderMemoryChecker = 180;

// QRV_EXPLORE_HANG_SECONDS for a walk's program runs.
inline std::string HangSecondsSetting(bool underMemoryChecker) {
  return std::to_string(underMemoryChecker ? kHangSecondsUnderMemoryChecker : kHangSeconds);
}

}  // namespace qrv::explore
