// Time bounds of speed tests: the sanitizer build runs the same tests with
// instrumented, barely optimised code, several times slower.
#pragma once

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

}  // namespace qrvtest
