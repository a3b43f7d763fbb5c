// Time bounds of speed tests. They measure the processor time of the
// calling thread, which a busy machine does not stretch as it stretches the
// clock; the sanitizer build runs the same tests with instrumented, barely
// optimised code, several times slower.
#pragma once

#include <time.h>

#include <chrono>

namespace qrvtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSlowdown = 4;
#else
inline constexpr int kSlowdown = 1;
#endif
#else
inline constexpr int kSlowdown = 1;
#endif

// bound in an optimised build, scaled for this build.
constexpr std::chrono::milliseconds TimeBound(std::chrono::milliseconds bound) { return bound * kSlowdown; }

// The processor time this thread has used.
inline std::chrono::nanoseconds ThreadCpuTime() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace qrvtest
