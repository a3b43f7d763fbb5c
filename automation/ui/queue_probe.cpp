/*
 * Measures the event queue from inside: a 50 ms timer posts a callback, which notes the time since
 * the one before. One probe is made at the first start and kept; later starts only reset its
 * figures.
 */
#include "automation/ui/queue_probe.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace qrv {
namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class QueueProbe : public wxTimer {
 public:
  QueueProbe() : m_start(NowMs()), m_last(m_start) { Start(50); }

  // Its queued event, if any, stays its own: the probe lives on.
  void Restart() {
    m_start = m_last = NowMs();
    m_longest = 0;
    m_served = 0;
  }

  void Notify() override {
    // While a callback waits, further ticks post nothing, so a held queue shows as one long gap
    // and not as a burst of callbacks afterwards.
    if (m_queued) return;
    m_queued = true;
    wxTheApp->CallAfter([this] {
      m_queued = false;
      const long long now = NowMs();
      m_longest = std::max(m_longest, now - m_last);
      m_last = now;
      ++m_served;
    });
  }

  std::string Report() const {
    const long long now = NowMs();
    // The gap still open counts too: with a longest of 60 and the last callback 900 ms ago, this
    // reports longest=900.
    return "served=" + std::to_string(m_served) + " longest=" + std::to_string(std::max(m_longest, now - m_last)) +
           " for=" + std::to_string(now - m_start);
  }

 private:
  bool m_queued = false;
  long long m_start;
  long long m_last;
  long long m_longest = 0;
  long m_served = 0;
};

std::unique_ptr<QueueProbe>& Probe() {
  static std::unique_ptr<QueueProbe> probe;
  return probe;
}

}  // namespace

void StartQueueProbe() {
  if (Probe()) Probe()->Restart();
  else Probe() = std::make_unique<QueueProbe>();
}

std::string QueueProbeReport() { return Probe() ? Probe()->Report() : "served=0 longest=0"; }

}  // namespace qrv
