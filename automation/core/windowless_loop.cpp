/*
 * Times one spell of loops without a window across calls. A window or an empty stack ends the
 * spell, but m_told outlasts it, so a watch reports once at most.
 */
#include "automation/core/windowless_loop.h"

#include <chrono>

namespace qrv::explore {

std::string WindowlessLoopWatch::Seen(const std::string& loops, bool shown, Clock::time_point now, int lastStep) {
  if (loops.empty() || shown) {
    m_since = false;
    return "";
  }
  if (!m_since) {
    m_since = true;
    m_start = now;
    m_startStep = lastStep;
  }
  if (m_told || now - m_start <= m_grace) return "";
  m_told = true;
  // Cut, not rounded: 3400 ms gives 3400 / 1000 = 3 and 400 / 100 = 4, "3.4 s".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
  return "modal loop without a window: the loop of " + loops + " runs on with no window of the program shown (" +
         std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s, since step " +
         std::to_string(m_startStep) + ")";
}

}  // namespace qrv::explore
